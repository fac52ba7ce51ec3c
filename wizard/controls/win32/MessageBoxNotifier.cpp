#include "MessageBoxNotifier.h"

#include <windows.h>

#include <cstring>

namespace {

HHOOK gHook = nullptr;

// MB_TOPMOST is enough on Windows; Wine ignores it, so the box is also
// raised above every other window itself when it first becomes active.
LRESULT CALLBACK RaiseBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char name[16] = "";
        GetClassNameA(box, name, sizeof name);
        if (std::strcmp(name, "#32770") == 0 && !(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST))
            SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return CallNextHookEx(gHook, code, wParam, lParam);
}

}  // namespace

void MessageBoxNotifier::Notify(const std::string& text, const std::string& caption)
{
    HHOOK outer = gHook;
    gHook = SetWindowsHookExA(WH_CBT, RaiseBox, nullptr, GetCurrentThreadId());
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_TOPMOST);
    if (gHook)
        UnhookWindowsHookEx(gHook);
    gHook = outer;
}

MessageBoxNotifier& MessageBoxNotifier::Instance()
{
    static MessageBoxNotifier notifier;
    return notifier;
}
