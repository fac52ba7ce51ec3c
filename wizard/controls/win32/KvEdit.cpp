#include "KvEdit.h"

#include "Constraint.h"

KvEdit::KvEdit(KvInStream& in, KvWind* parent, unsigned flags) : KvWind(parent)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    const bool multiLine = r.Height() > kSingleLineMaxHeight;
    std::string text = in.ReadText(98);
    if (text == "_")
        text.clear();
    SetFlags(flags);

    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (multiLine ? ES_MULTILINE : ES_AUTOHSCROLL);
    if (flags & kFlagTabGroup)
        style |= WS_GROUP;
    DWORD exStyle = (flags & kFlagFlat) ? 0 : WS_EX_CLIENTEDGE;
    CreateControl("EDIT", "", style, exStyle, r.left, r.top, r.Width(), r.Height(),
                  parent ? parent->Hwnd() : nullptr, kControlId);
    // The system font until the script's font is applied.
    if (HWND h = Handle())
        SendMessageA(h, WM_SETFONT, 0, FALSE);
    SetWindow(this);
    SetText(text.c_str());
}

void KvEdit::SetConstraint(Constraint* constraint)
{
    KvWind::SetConstraint(constraint);
    if (constraint && constraint->MaxLength() > 0)
        if (HWND h = Handle())
            SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(constraint->MaxLength()), 0);
}

LRESULT KvEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KILLFOCUS:
        return OnKillFocus(wParam, lParam);
    case WM_SETFOCUS:
        return OnSetFocus(wParam, lParam);
    case WM_KEYUP:
        return OnKeyUp(wParam, lParam);
    default:
        return fw::Window::WindowProc(message, wParam, lParam);
    }
}

LRESULT KvEdit::OnSetFocus(WPARAM wParam, LPARAM lParam)
{
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
    return DefaultProc(WM_SETFOCUS, wParam, lParam);
}

LRESULT KvEdit::OnKillFocus(WPARAM wParam, LPARAM lParam)
{
    SendMessageA(Handle(), EM_SETSEL, 0, 0);
    LRESULT r = DefaultProc(WM_KILLFOCUS, wParam, lParam);
    SendEvent(kEventFocusLost, 0);
    return r;
}

LRESULT KvEdit::OnKeyUp(WPARAM wParam, LPARAM lParam)
{
    LRESULT r = DefaultProc(WM_KEYUP, wParam, lParam);
    SendEvent(kEventKeyUp, 0);
    return r;
}
