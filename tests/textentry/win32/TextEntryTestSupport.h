#pragma once
// Wizards built from script text in this process, a recording notifier
// for the rules, and a watcher that reads and closes the real message
// boxes.
#include "ConstraintNotifier.h"
#include "ElementTestSupport.h"
#include "KvControl.h"
#include "KvStringList.h"
#include "RegWind.h"
#include "ScriptInterpreter.h"
#include "Win32ScriptEnvironment.h"
#include "Window.h"
#include "WizardCommands.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct Notice {
    std::string text, caption;
};

class RecordingNotifier : public ConstraintNotifier {
public:
    std::vector<Notice> notices;
    void Notify(const std::string& text, const std::string& caption) override { notices.push_back({text, caption}); }
    // The one every test starts with, so that no rule opens a box by accident.
    static RecordingNotifier& Shared();
};

// Installs a notifier for a scope.
class NotifierScope {
public:
    explicit NotifierScope(ConstraintNotifier* notifier) : previous_(ConstraintNotifier::Install(notifier)) {}
    ~NotifierScope() { ConstraintNotifier::Install(previous_); }

private:
    ConstraintNotifier* previous_;
};

// The script head every wizard here starts with: no data file, one page.
extern const char kHead[];

// Reads the message boxes this thread opens while it is alive and closes
// each with its OK button, from inside the box's own message loop.
class BoxWatcher {
public:
    struct Box {
        std::string caption, text;
        bool topmost = false;
        HWND owner = nullptr;
    };
    std::vector<Box> boxes;

    BoxWatcher();
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static BoxWatcher* active_;
    UINT_PTR timer_ = 0;
};
