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

BOOL CALLBACK CollectBox(HWND h, LPARAM found)
{
    char cls[16] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(h))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(h);
    return TRUE;
}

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
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}
}  // namespace

ScriptedHost::ScriptedHost()
{
    RegisterWizardCommands(interpreter, build);
    RegisterElementCommands(interpreter, build);
    previousNotifier = ConstraintNotifier::Install(&notices);
    interpreter.SetContainer(&host);
}

ScriptedHost::~ScriptedHost()
{
    ConstraintNotifier::Install(previousNotifier);
    StringTableMgr::Instance().DeleteAll();
    ConstraintList::Instance().DeleteAllConstraints();
}

void RunLines(ScriptInterpreter& interpreter, const std::string& script)
{
    KvTextStream in(script);
    interpreter.RunScript(&in);
}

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
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

MessageBoxWatcher::MessageBoxWatcher() : thread_(GetCurrentThreadId()), watcher_([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher()
{
    stop_ = true;
    watcher_.join();
}

std::vector<MessageBoxWatcher::Box> MessageBoxWatcher::Boxes()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

void MessageBoxWatcher::Watch()
{
    auto until = std::chrono::steady_clock::now() + kGiveUp;
    std::vector<HWND> answered;
    while (!stop_ && std::chrono::steady_clock::now() < until) {
        std::vector<HWND> found;
        EnumThreadWindows(thread_, CollectBox, reinterpret_cast<LPARAM>(&found));
        for (HWND box : found) {
            bool seen = false;
            for (HWND a : answered)
                seen = seen || a == box;
            if (seen)
                continue;
            char title[256] = "", text[512] = "";
            GetWindowTextA(box, title, sizeof title);
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            Box b{title, text, (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                  GetWindow(box, GW_OWNER) != nullptr};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                boxes_.push_back(b);
            }
            answered.push_back(box);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        Sleep(5);
    }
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
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return std::string();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
    DWORD imageSize = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    std::string path = ArtifactsDir() + "\\" + name + ".bmp";
    bool ok = false;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f) == 1 &&
             std::fwrite(bits, imageSize, 1, f) == 1;
        ok = std::fclose(f) == 0 && ok;
    }
    SelectObject(memory, old);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok ? path : std::string();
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
