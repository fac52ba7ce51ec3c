#include "CHoverButton.h"

#include <windowsx.h>

CHoverButton::CHoverButton(KvInStream& in, KvWind* parent) : KvControl(parent)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    int id = in.ReadNumber();
    command_ = in.ReadNumber();
    std::string name = in.ReadWord(51);
    CreateControl("BUTTON", name.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, r.left, r.top, r.Width(),
                  r.Height(), parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    LoadBitmaps(name);
}

LRESULT CHoverButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND h = Handle();
    switch (message) {
    case WM_SETCURSOR:
        if (hovering_ == 0) {
            SendMessageA(h, BM_SETSTATE, TRUE, 0);
            SetCapture(h);
            hovering_ = 1;
        }
        return TRUE;
    case WM_MOUSEMOVE: {
        POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client;
        GetClientRect(h, &client);
        if (!PtInRect(&client, p)) {
            ReleaseCapture();
            SendMessageA(h, BM_SETSTATE, FALSE, 0);
            hovering_ = 0;
        }
        break;
    }
    case WM_LBUTTONUP: {
        bool pushed = (SendMessageA(h, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        SendMessageA(h, BM_SETSTATE, FALSE, 0);
        hovering_ = 0;
        ReleaseCapture();
        if (pushed)
            SendEvent(command_, 0);
        return 0;
    }
    default:
        break;
    }
    return fw::Window::WindowProc(message, wParam, lParam);
}
