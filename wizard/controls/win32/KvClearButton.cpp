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

LRESULT KvClearButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;   // what lies under the hot spot stays as it is
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(Handle(), &ps);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_LBUTTONUP:
        SendEvent(command_, 0);
        return 0;
    default:
        return fw::Window::WindowProc(message, wParam, lParam);
    }
}
