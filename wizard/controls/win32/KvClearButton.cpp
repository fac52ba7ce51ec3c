#include "KvClearButton.h"

#include "KvBasicWindow.h"

KvClearButton::KvClearButton(KvInStream& in, KvWind* parent) : KvControl(parent)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    int id = in.ReadNumber();
    command_ = in.ReadNumber();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    in.ReadText(511);   // read and not used
    KvBasicWindow::RegisterWindowClass();
    Create(KvBasicWindow::kClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    SetWindow(this);
    if (HWND h = Handle()) {
        SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) & ~WS_BORDER);
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    AddFlags(flags);
}

bool KvClearButton::OnEraseBkgnd(HDC)
{
    return true;
}

void KvClearButton::OnPaint()
{
    PAINTSTRUCT ps;
    BeginPaint(Handle(), &ps);
    EndPaint(Handle(), &ps);
}

void KvClearButton::OnLButtonUp(POINT)
{
    SendEvent(command_, 0);
}
