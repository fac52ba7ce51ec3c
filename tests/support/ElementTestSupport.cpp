/*
 * Supports the window tests with a host that records events, a wizard built from a script, and a
 * watcher that notes and closes message boxes. Wizard registers its commands, then runs the
 * script; its other methods look up the result by tag. The notifier, string tables and constraints
 * are shared by the whole process, so its destructor resets them for the next test. BoxWatcher
 * works from a timer, which fires only while the thread handles messages, as an open message box
 * does.
 */
#include "ElementTestSupport.h"

#include "ConstraintList.h"
#include "KvRegPage.h"
#include "RegWind.h"
#include "Screenshot.h"
#include "StringTableMgr.h"

Host::Host()
{
    RegisterClass("FwTestHost");
    Create("FwTestHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 0, 640, 480, nullptr, nullptr);
    SetWindow(this);
    SetTag("-HST");
}

long Host::OnEvent(KvWind* source, int code, long argument)
{
    events.push_back({source, code, argument});
    return 0;
}

int Host::Count(int code) const
{
    int n = 0;
    for (const Event& e : events)
        n += e.code == code ? 1 : 0;
    return n;
}

// Install returns the notifier it replaces, so both modes keep the one to put back at the end.
Wizard::Wizard(const std::string& script, Notices mode)
    : previousNotifier_(mode == Notices::Recorded ? ConstraintNotifier::Install(&notices)
                                                  : ConstraintNotifier::Current())
{
    RegisterWizardCommands(interpreter, build);
    RegisterElementCommands(interpreter, build);
    Run(script);
}

Wizard::~Wizard()
{
    // The wizard goes first, while the notifier, string tables and constraints are still in place.
    build.wizard.reset();
    ConstraintNotifier::Install(previousNotifier_);
    StringTableMgr::Instance().DeleteAll();
    ConstraintList::Instance().DeleteAllConstraints();
}

ScriptedHost::ScriptedHost() : Wizard("", Notices::Recorded)
{
    interpreter.SetContainer(&host);
}

void Wizard::Run(const std::string& script)
{
    KvTextStream in(script);
    interpreter.RunScript(&in);
}

KvWind* Wizard::Tag(const char* tag)
{
    return build.current ? build.current->FindByTag(tag) : nullptr;
}

HWND Wizard::Hwnd(const char* tag)
{
    KvWind* e = Tag(tag);
    return e ? e->Hwnd() : nullptr;
}

std::string Wizard::Page()
{
    return w().CurrentPageObject() ? w().CurrentPageObject()->TagStr() : "none";
}

std::string Wizard::Field(const char* tag)
{
    return w().Record().Fields().GetValue(tag);
}

bool Wizard::HasField(const char* tag)
{
    return w().Record().Fields().Find(tag) != nullptr;
}

std::string Wizard::Alternate(const char* tag)
{
    return w().Record().AlternateValues().GetValue(tag);
}

BoxWatcher* BoxWatcher::active_ = nullptr;

BoxWatcher::BoxWatcher()
{
    // A timer callback is given no object, so Tick finds the watcher through this pointer; one
    // watcher can be active at a time.
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
}

BoxWatcher::~BoxWatcher()
{
    KillTimer(nullptr, timer_);
    active_ = nullptr;
}

namespace {
BOOL CALLBACK FindBox(HWND hwnd, LPARAM found)
{
    char name[16] = "";
    GetClassNameA(hwnd, name, sizeof name);
    // #32770 is the window class of Windows dialogs, message boxes included.
    if (std::string(name) == "#32770" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}
BOOL CALLBACK FindText(HWND child, LPARAM text)
{
    char name[16] = "", buffer[512] = "";
    GetClassNameA(child, name, sizeof name);
    GetWindowTextA(child, buffer, sizeof buffer);
    // A message box's icon is a Static too, but has no text, so it is passed over.
    if (_stricmp(name, "Static") == 0 && buffer[0]) {
        *reinterpret_cast<std::string*>(text) = buffer;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

void CALLBACK BoxWatcher::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (!active_)
        return;
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&found));
    if (!found)
        return;
    Box box;
    char caption[256] = "";
    GetWindowTextA(found, caption, sizeof caption);
    box.caption = caption;
    EnumChildWindows(found, FindText, reinterpret_cast<LPARAM>(&box.text));
    box.topmost = (GetWindowLongA(found, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    box.owner = GetWindow(found, GW_OWNER);
    // Seen once: hidden at once, so a later tick cannot read it again.
    ShowWindow(found, SW_HIDE);
    // Posted, not sent, so the box closes from its own message loop after this callback has
    // returned.
    PostMessageA(found, WM_COMMAND, IDOK, 0);
    active_->boxes.push_back(box);
}

bool SavePicture(HWND window, const std::string& path)
{
    RECT r;
    return GetWindowRect(window, &r) && Screenshot::Save(path, r);
}

bool Shown(HWND h)
{
    // Tests the window's own style bit; IsWindowVisible would also say no when a parent is hidden.
    return (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0;
}
