/*
 * Wraps a native edit box as an entry field, placed either by a script line or by another
 * element's rectangle. Both constructors create the window first and only then connect it with
 * SetWindow. From then on focus loss and key releases are handled by the control first and passed
 * on as element events.
 */
#include "KvEdit.h"

#include "Constraint.h"

KvEdit::KvEdit(KvInStream& in, KvWind* parent, unsigned flags) : KvEdit(ReadLine(in), parent, flags) {}

ElementLine KvEdit::ReadLine(KvInStream& in)
{
    ElementLine line;
    in.ReadTag(line.tag);
    line.rect = in.ReadRect();
    line.text = in.ReadText(98);
    return line;
}

KvEdit::KvEdit(const ElementLine& line, KvWind* parent, unsigned flags) : KvWind(parent)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    // A field 24 high is one line that scrolls sideways; at 25 it becomes multi-line.
    const bool multiLine = r.Height() > kSingleLineMaxHeight;
    std::string text = line.text;
    // A lone underscore on the script line stands for an empty field.
    if (text == "_")
        text.clear();
    SetFlags(flags);

    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (multiLine ? ES_MULTILINE : ES_AUTOHSCROLL);
    if (flags & kFlagTabGroup)
        style |= WS_GROUP;
    DWORD exStyle = (flags & kFlagFlat) ? 0 : WS_EX_CLIENTEDGE;
    Create("", style, exStyle, r.left, r.top, r.Width(), r.Height(), parent ? parent->Hwnd() : nullptr, kControlId);
    // The system font until the script's font is applied.
    if (HWND h = Handle())
        SendMessageA(h, WM_SETFONT, 0, FALSE);
    SetWindow(this);
    SetText(text.c_str());
}

KvEdit::KvEdit(KvWind* parent, const KRect& r, int id) : KvWind(parent)
{
    Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER, WS_EX_CLIENTEDGE, r.left, r.top,
           r.Width(), r.Height(), parent ? parent->Hwnd() : nullptr, id);
    if (HWND h = Handle())
        SendMessageA(h, WM_SETFONT, 0, FALSE);
    SetWindow(this);
}

void KvEdit::SetConstraint(Constraint* constraint)
{
    KvWind::SetConstraint(constraint);
    // A maximum of 0 or less sets no limit here.
    if (constraint && constraint->MaxLength() > 0 && Handle())
        LimitText(constraint->MaxLength());
}

void KvEdit::OnSetFocus(HWND)
{
    // Selecting everything on entry lets the first typed character replace the old text.
    SetSel(0, -1);
    ScrollCaret();
    Default();
}

void KvEdit::OnKillFocus(HWND)
{
    SetSel(0, 0);
    Default();
    SendEvent(kEventFocusLost, 0);
}

void KvEdit::OnKeyUp(UINT)
{
    Default();
    SendEvent(kEventKeyUp, 0);
}
