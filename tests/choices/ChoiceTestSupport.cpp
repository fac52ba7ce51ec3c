/*
 * Drives real windows for the choice tests and reads back what they show. Clicks and the space bar
 * are sent, so the window has handled them when the call returns. Menu keys are posted beforehand
 * instead, because the click that opens a menu does not return until that menu closes. Pictures go
 * to a folder that is made on demand, and pixels are read from the screen itself.
 */
#include "ChoiceTestSupport.h"

#include "ConstraintList.h"
#include "RegWind.h"
#include "StringTableMgr.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {
// Bounds every wait of the watchers: long enough never to cut a real step short.
constexpr auto kGiveUp = std::chrono::seconds(30);

std::string ArtifactsDir()
{
    std::string dir = FW_ARTIFACTS_DIR;
    if (!dir.empty() && dir[0] == '/')
        dir = "Z:" + dir;
    for (char& c : dir)
        if (c == '/')
            c = '\\';
    // Each level, so that a fresh tree has the folder.
    for (std::size_t at = 3; at != std::string::npos; at = dir.find('\\', at + 1))
        CreateDirectoryA(dir.substr(0, at).c_str(), nullptr);
    // The loop ends at the last separator, so the deepest folder is made here. A level that
    // already exists just makes the call fail, which is ignored.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}
}  // namespace

void Click(HWND window, int x, int y)
{
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void PressSpace(HWND window)
{
    SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0x00390001);
    SendMessageA(window, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
}

bool Checked(HWND button)
{
    return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Pushed(HWND button)
{
    return (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

bool HasStyle(HWND window, LONG style)
{
    return (GetWindowLongA(window, GWL_STYLE) & style) == style;
}

RECT RectInParent(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    // The rectangle is passed as two points, its top left and bottom right corners.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

MenuKeys::MenuKeys(HWND owner, const std::vector<WPARAM>& keys) : done_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    for (WPARAM key : keys) {
        PostMessageA(owner, WM_KEYDOWN, key, 0);
        PostMessageA(owner, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    HANDLE done = done_;
    guard_ = std::thread([done, owner] {
        if (WaitForSingleObject(done, static_cast<DWORD>(kGiveUp.count() * 1000)) == WAIT_TIMEOUT) {
            EndMenu();
            PostMessageA(owner, WM_CANCELMODE, 0, 0);
        }
    });
}

MenuKeys::~MenuKeys()
{
    // The event ends the guard's wait at once. The handle is closed only after the join, because
    // the thread waits on it until then.
    SetEvent(done_);
    guard_.join();
    CloseHandle(done_);
    // Keys the menu did not take must not reach the next test.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
}

std::string SaveWindowPicture(HWND window, const std::string& name)
{
    const std::string path = ArtifactsDir() + "\\" + name + ".bmp";
    return SavePicture(window, path) ? path : std::string();
}

COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT p = {x, y};
    ClientToScreen(window, &p);
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
}
