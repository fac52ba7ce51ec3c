#pragma once
// What the element and wizard tests share: a hidden top-level window that
// is the root element and hears every event, a listener, elements made
// from their script lines, a wizard built in this process from script text
// with the real program's commands (or those lines run into the host
// window), a watcher that reads and closes message boxes, and pictures of
// windows for review.
#include "KvInStream.h"
#include "KvWind.h"
#include "RecordingNotifier.h"
#include "ScriptInterpreter.h"
#include "StoreTestSupport.h"
#include "Win32ScriptEnvironment.h"
#include "Window.h"
#include "WizardCommands.h"
#include "WizardServices.h"

#include <windows.h>

#include <string>
#include <vector>

class RegWind;

// The root element: a hidden top-level window that records what reaches it.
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

// Hears the events of the element it listens to.
class Listener : public KvWind {
public:
    std::vector<int> codes;
    long OnEvent(KvWind*, int code, long) override
    {
        codes.push_back(code);
        return 0;
    }
};

// An element made from its line, as its script command would make it.
template <class Element, class... Args>
Element* Make(const std::string& line, KvWind* parent, Args... args)
{
    KvTextStream in(line + "\n");
    return parent->AddChild(std::make_unique<Element>(in, parent, args...));
}

// The same for lines of one script: relative fields follow the rectangle
// of the line before, kept in previous.
template <class Element, class... Args>
Element* MakeAfter(KRect& previous, const std::string& line, KvWind* parent, Args... args)
{
    KvTextStream in(line + "\n");
    in.SharePreviousRect(&previous);
    return parent->AddChild(std::make_unique<Element>(in, parent, args...));
}

// What a wizard built in a test reaches instead of the system: memory, so
// that no test touches the prefix's registry or Windows directory.
struct TestServices {
    MemoryDisk disk;
    MemoryDataFile dataFile{disk};
    MemoryProfileStore profile;
    FixedClock clock{0};
    WizardServices services{profile, clock, dataFile};
};

// The wizard of a script, with the element commands of the real program.
// With Notices::Recorded what the rules and lists say goes to notices from
// the first line on; otherwise wherever the test has it go. What a script
// leaves behind in the program (string tables, rules, the notifier) is put
// back when the wizard goes.
struct Wizard {
    enum class Notices { AsInstalled, Recorded };

    Win32ScriptEnvironment env;
    ScriptInterpreter interpreter{env, "", "EN"};
    TestServices system;
    WizardBuild build{system.services};
    RecordingNotifier notices;

    explicit Wizard(const std::string& script, Notices mode = Notices::AsInstalled);
    ~Wizard();
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;
    void Run(const std::string& script);
    RegWind& w() { return *build.current; }
    KvWind* Tag(const char* tag);
    template <class Element>
    Element* Find(const char* tag)
    {
        return dynamic_cast<Element*>(Tag(tag));
    }
    HWND Hwnd(const char* tag);
    // The current page's tag, or "none".
    std::string Page();
    std::string Field(const char* tag);
    bool HasField(const char* tag);
    std::string Alternate(const char* tag);

private:
    ConstraintNotifier* previousNotifier_;
};

// Element lines without a wizard: the host window is their container, and
// what the rules and lists say is recorded.
struct ScriptedHost : Wizard {
    Host host;

    ScriptedHost();
    template <class Element>
    Element* Find(const char* tag)
    {
        return dynamic_cast<Element*>(host.FindByTag(tag));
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

// The screen under a window, as a 24-bit BMP file at path (a Windows path).
bool SavePicture(HWND window, const std::string& path);

// The window's own visible mark; in these tests the top window is hidden.
bool Shown(HWND h);
