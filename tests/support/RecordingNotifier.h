#pragma once
// What the rules and lists would have told the user, kept for the test
// instead; platform-neutral, for the core and the window tests alike.
#include "ConstraintNotifier.h"

#include <string>
#include <vector>

struct Notice {
    std::string text, caption;
};

class RecordingNotifier : public ConstraintNotifier {
public:
    std::vector<Notice> notices;
    void Notify(const std::string& text, const std::string& caption) override { notices.push_back({text, caption}); }
};

// Installs a notifier for a scope and puts the previous one back.
class NotifierScope {
public:
    explicit NotifierScope(ConstraintNotifier* notifier) : previous_(ConstraintNotifier::Install(notifier)) {}
    ~NotifierScope() { ConstraintNotifier::Install(previous_); }
    NotifierScope(const NotifierScope&) = delete;
    NotifierScope& operator=(const NotifierScope&) = delete;

private:
    ConstraintNotifier* previous_;
};
