#pragma once
#include "Window.h"

namespace fw {

// A subclassed BUTTON control: push button, check box, radio button,
// group box or owner-drawn.
class Button : public Window {
public:
    bool Create(const char* text, DWORD style, DWORD exStyle, int x, int y, int w, int h, HWND parent, int id)
    {
        return CreateControl("BUTTON", text, style, exStyle, x, y, w, h, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessageA(hwnd_, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { SendMessageA(hwnd_, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
    // The pushed look, apart from the check.
    bool IsPushed() const { return (SendMessageA(hwnd_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
    void SetPushed(bool pushed) { SendMessageA(hwnd_, BM_SETSTATE, pushed ? TRUE : FALSE, 0); }
    void SetButtonStyle(DWORD style, bool redraw = true)
    {
        SendMessageA(hwnd_, BM_SETSTYLE, style, redraw ? TRUE : FALSE);
    }
    DWORD ButtonType() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)) & BS_TYPEMASK; }
};

}  // namespace fw
