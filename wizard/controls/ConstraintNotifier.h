#pragma once
#include <string>

// Where a failed rule tells the user why: the Win32 side shows a topmost
// message box without owner; tests record the texts.
class ConstraintNotifier {
public:
    virtual ~ConstraintNotifier() = default;
    virtual void Notify(const std::string& text, const std::string& caption) = 0;

    // The program-wide notifier; not owned. With none a rule fails silently.
    static ConstraintNotifier* Current();
    // Gives the one installed before.
    static ConstraintNotifier* Install(ConstraintNotifier* notifier);
};
