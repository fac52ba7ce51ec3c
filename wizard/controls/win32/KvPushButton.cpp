#include "KvPushButton.h"

#include "TextRoutines.h"

KvPushButton::KvPushButton(KvInStream& in, KvWind* parent) : KvControl(parent)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    int id = in.ReadNumber();
    command_ = in.ReadNumber();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    std::string text = in.ReadText(98);
    TrimRight(text);
    UnescapeText(text);
    CreateControl("BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, r.left, r.top,
                  r.Width(), r.Height(), parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    AddFlags(flags);
    if (command_ == 0)
        Enable(false);
}

LRESULT KvPushButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONUP:
        return OnLButtonUp(wParam, lParam);
    case WM_LBUTTONDOWN:
        return OnLButtonDown(wParam, lParam);
    case WM_RBUTTONDOWN:
        return OnRButtonDown(wParam, lParam);
    default:
        return fw::Window::WindowProc(message, wParam, lParam);
    }
}

LRESULT KvPushButton::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    return DefaultProc(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT KvPushButton::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    LONG type = GetWindowLongA(Handle(), GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
        return DefaultProc(WM_LBUTTONUP, wParam, lParam);
    // The release raises the command itself and skips the default handling,
    // so one click never gives a second event through BN_CLICKED.
    bool pushed = (SendMessageA(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    if (pushed && IsWindowEnabled(Handle()))
        SendEvent(command_, 0);
    if (Handle())
        ReleaseCapture();
    return 0;
}

LRESULT KvPushButton::OnRButtonDown(WPARAM, LPARAM)
{
    return 0;
}

bool KvPushButton::OnReflectedCommand(int code)
{
    if (code != BN_CLICKED)
        return false;
    // A disabled button (command 0) raises nothing, however it was pressed.
    if (IsWindowEnabled(Handle()))
        SendEvent(command_, 0);
    return true;
}
