/*
 * Creates a Windows edit control from one script line and reports its focus loss and key releases
 * as events. The constructor reads tag, rectangle and text in the order the line holds them, then
 * picks the window style from flags and height. WindowProc routes three messages to handlers that
 * also run the default procedure.
 */
#include "KvEdit.h"

KvEdit::KvEdit(KvInStream& in, KvWind* parent, unsigned flags) : KvWind(parent)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    std::string text = in.ReadText(98);
    // A lone underscore in the script stands for an empty field.
    if (text == "_")
        text.clear();
    flags_ = flags;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    if (flags & kFlagTabGroup)
        style |= WS_GROUP;
    // Tall fields take several lines.
    if (r.Height() > 30)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN;
    DWORD exStyle = (flags & kFlagFlat) ? 0 : WS_EX_CLIENTEDGE;
    CreateControl("EDIT", text.c_str(), style, exStyle, r.left, r.top, r.Width(), r.Height(),
                  parent ? parent->Hwnd() : nullptr, 1);
    SetWindow(this);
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
    // The range 0 to -1 selects the whole text, so typing replaces it.
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
    return DefaultProc(WM_SETFOCUS, wParam, lParam);
}

LRESULT KvEdit::OnKillFocus(WPARAM wParam, LPARAM lParam)
{
    SendMessageA(Handle(), EM_SETSEL, 0, 0);
    // The control finishes its own focus handling before the event goes out, so the receiver does
    // not run in the middle of it.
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
