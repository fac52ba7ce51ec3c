#include "KToggleButton.h"

#include "TextRoutines.h"

#include <windowsx.h>

namespace {
// Only the first toggle button of the whole run starts a group.
bool gToggleMade = false;
}  // namespace

KToggleButton::KToggleButton(KvInStream& in, KvWind* parent) : KvControl(parent)
{
    ReadTag(in);
    // Plain numbers: the previous rectangle is neither used nor changed.
    int x = in.ReadNumber();
    int y = in.ReadNumber();
    int width = in.ReadNumber();
    int height = in.ReadNumber();
    int id = in.ReadNumber();
    command_ = in.ReadNumber();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    std::string name = in.ReadWord(51);
    std::string text = in.ReadText(98);
    TrimRight(text);
    SetFlags(flags | kFlagCheckValue);
    DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    if (!gToggleMade)
        style |= WS_GROUP;
    gToggleMade = true;
    CreateControl("BUTTON", text.c_str(), style, 0, x, y, width, height, parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    LoadBitmaps(name);
}

long KToggleButton::SetState(long state)
{
    long was = KvControl::SetState(state);
    if (HWND h = Handle())
        SendMessageA(h, BM_SETSTATE, state_ ? TRUE : FALSE, 0);
    return was;
}

LRESULT KToggleButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND h = Handle();
    switch (message) {
    case WM_LBUTTONUP: {
        POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client;
        GetClientRect(h, &client);
        if (PtInRect(&client, p) && (!(flags_ & kFlagPreselectOrEditable) || state_ == 0))
            SetState(1 - state_);
        LRESULT r = fw::Window::WindowProc(message, wParam, lParam);
        // The release cleared the pushed look; the state puts it back.
        if (Handle())
            SetState(state_);
        return r;
    }
    case WM_SETFOCUS:
        SendEvent(kEventTabForward, 0);
        return 0;
    case WM_KILLFOCUS:
        return 0;
    default:
        return fw::Window::WindowProc(message, wParam, lParam);
    }
}
