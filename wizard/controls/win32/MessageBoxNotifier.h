#pragma once
#include "ConstraintNotifier.h"

// Tells the user about a failed rule in a topmost message box without
// owner window.
class MessageBoxNotifier : public ConstraintNotifier {
public:
    void Notify(const std::string& text, const std::string& caption) override;

    static MessageBoxNotifier& Instance();
};
