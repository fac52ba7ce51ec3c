/*
 * Wraps the edit control's selection, scrolling and length messages in typed calls.
 */
#pragma once
#include "Window.h"

namespace fw {

// A subclassed EDIT control.
class Edit : public Window {
public:
    bool Create(const char* text, DWORD style, DWORD exStyle, int x, int y, int w, int h, HWND parent, int id)
    {
        return CreateControl("EDIT", text, style, exStyle, x, y, w, h, parent, id);
    }
    // SetSel(0, -1) selects all the text; a start of -1 removes the selection.
    void SetSel(int start, int end) { SendMessageA(hwnd_, EM_SETSEL, start, end); }
    // The positions come through pointers because the message's return value has only 16 bits for
    // each.
    void GetSel(int* start, int* end) const
    {
        DWORD s = 0, e = 0;
        SendMessageA(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        *start = static_cast<int>(s);
        *end = static_cast<int>(e);
    }
    void ScrollCaret() { SendMessageA(hwnd_, EM_SCROLLCARET, 0, 0); }
    void LimitText(int characters) { SendMessageA(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0); }
};

}  // namespace fw
