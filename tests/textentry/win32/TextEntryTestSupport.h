#pragma once
// Wizards built from script text in this process, a recording notifier
// for the rules, and a watcher that reads and closes the real message
// boxes.
#include "ConstraintNotifier.h"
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

// The wizard of a script, with the element commands of the real program.
struct Wizard {
    Win32ScriptEnvironment env;
    ScriptInterpreter interpreter{env, "", "EN"};
    WizardBuild build;

    explicit Wizard(const std::string& script);
    ~Wizard() { build.wizard.reset(); }
    void Run(const std::string& script);
    RegWind& w() { return *build.current; }
    KvWind* Tag(const char* tag) { return w().FindByTag(tag); }
    HWND Hwnd(const char* tag);
};

// The script head every wizard here starts with: no data file, one page.
extern const char kHead[];

// Records what reaches it; the root of elements made outside a wizard.
class Host : public fw::Window, public KvWind {
public:
    struct Event {
        KvWind* source;
        int code;
        long argument;
    };
    std::vector<Event> events;

    Host();
    long OnEvent(KvWind* source, int code, long argument) override;
    int Count(int code) const;
};

// Hears an element's events as a listener.
class Listener : public KvWind {
public:
    std::vector<int> codes;
    long OnEvent(KvWind*, int code, long) override
    {
        codes.push_back(code);
        return 0;
    }
};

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
