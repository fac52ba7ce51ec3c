/*
 * Wraps the combo box messages in typed calls on the bound window handle, so the entries and the
 * selection live in the control and not in the object.
 */
#pragma once
#include "Window.h"

namespace fw {

// A subclassed COMBOBOX control. Indexes are CB_ERR where there is none.
class ComboBox : public Window {
public:
    bool Create(DWORD style, int x, int y, int w, int h, HWND parent, int id)
    {
        return CreateControl("COMBOBOX", "", style, 0, x, y, w, h, parent, id);
    }
    int GetCount() const { return static_cast<int>(SendMessageA(hwnd_, CB_GETCOUNT, 0, 0)); }
    int GetCurSel() const { return static_cast<int>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0)); }
    // -1 leaves no entry selected.
    void SetCurSel(int index) { SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    void ResetContent() { SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0); }
    // The index is where the entry landed, which in a sorted list need not be the end.
    int AddString(const char* text)
    {
        return static_cast<int>(SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // Starting at -1 searches the whole list from the top; the entire text must match, but case is
    // ignored.
    int FindStringExact(const char* text) const
    {
        return static_cast<int>(
            SendMessageA(hwnd_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
    }
};

}  // namespace fw
