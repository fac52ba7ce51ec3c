#pragma once
// What the element and wizard tests share: a hidden top-level window that
// is the root element and hears every event, a listener, elements made
// from their script lines, and a wizard built in this process from script
// text with the real program's commands.
#include "KvInStream.h"
#include "KvWind.h"
#include "ScriptInterpreter.h"
#include "StoreTestSupport.h"
#include "Win32ScriptEnvironment.h"
#include "Window.h"
#include "WizardCommands.h"
#include "WizardServices.h"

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
struct Wizard {
    Win32ScriptEnvironment env;
    ScriptInterpreter interpreter{env, "", "EN"};
    TestServices system;
    WizardBuild build{system.services};

    explicit Wizard(const std::string& script);
    ~Wizard();
    void Run(const std::string& script);
    RegWind& w() { return *build.current; }
    KvWind* Tag(const char* tag);
    HWND Hwnd(const char* tag);
    // The current page's tag, or "none".
    std::string Page();
    std::string Field(const char* tag);
};

// The window's own visible mark; in these tests the top window is hidden.
bool Shown(HWND h);
