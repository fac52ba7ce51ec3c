#include "TextEntryTestSupport.h"

#include "KvInStream.h"

#include <gtest/gtest.h>

const char kHead[] = ">WIND TEST 0 0 580 480 0x200 Test\n>PAGE -P00 0 0 580 480 1 First\n";

RecordingNotifier& RecordingNotifier::Shared()
{
    static RecordingNotifier notifier;
    return notifier;
}

namespace {
// Before any wizard registers its commands, so the message-box notifier
// is never the default here.
class SharedNotifier : public ::testing::Environment {
public:
    void SetUp() override { ConstraintNotifier::Install(&RecordingNotifier::Shared()); }
};
const auto* const kSharedNotifier = ::testing::AddGlobalTestEnvironment(new SharedNotifier);
}  // namespace

BoxWatcher* BoxWatcher::active_ = nullptr;

BoxWatcher::BoxWatcher()
{
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
}

BoxWatcher::~BoxWatcher()
{
    KillTimer(nullptr, timer_);
    active_ = nullptr;
}

namespace {
struct Found {
    HWND box = nullptr;
};
BOOL CALLBACK FindBox(HWND hwnd, LPARAM lParam)
{
    char name[16] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(hwnd)) {
        reinterpret_cast<Found*>(lParam)->box = hwnd;
        return FALSE;
    }
    return TRUE;
}
BOOL CALLBACK FindText(HWND child, LPARAM lParam)
{
    char name[16] = "", text[512] = "";
    GetClassNameA(child, name, sizeof name);
    GetWindowTextA(child, text, sizeof text);
    if (_stricmp(name, "Static") == 0 && text[0]) {
        *reinterpret_cast<std::string*>(lParam) = text;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

void CALLBACK BoxWatcher::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (!active_)
        return;
    Found found;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&found));
    if (!found.box)
        return;
    Box box;
    char caption[256] = "";
    GetWindowTextA(found.box, caption, sizeof caption);
    box.caption = caption;
    EnumChildWindows(found.box, FindText, reinterpret_cast<LPARAM>(&box.text));
    box.topmost = (GetWindowLongA(found.box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    box.owner = GetWindow(found.box, GW_OWNER);
    // Seen once: hidden at once, so a later tick cannot read it again.
    ShowWindow(found.box, SW_HIDE);
    PostMessageA(found.box, WM_COMMAND, IDOK, 0);
    active_->boxes.push_back(box);
}
