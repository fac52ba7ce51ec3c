#include "KvStateButton.h"

#include "TextRoutines.h"

namespace {
// The dialog manager asks with the message it is about to handle.
bool AskedAboutTab(const MSG* msg)
{
    if (!msg)
        return false;
    return ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_TAB) ||
           (msg->message == WM_CHAR && msg->wParam == '\t');
}
}  // namespace

KvStateButton::KvStateButton(KvInStream& in, KvWind* parent, short kind) : KvStateButton(ReadLine(in), parent, kind) {}

ElementLine KvStateButton::ReadLine(KvInStream& in)
{
    return ReadCommandElementLine(in, 510);
}

KvStateButton::KvStateButton(const ElementLine& line, KvWind* parent, short kind) : KvControl(parent), kind_(kind)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    const int id = line.id;
    command_ = line.command;
    const unsigned flags = line.flags;
    std::string text = line.text;
    TrimRight(text);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    style |= kind == kRadioButton ? BS_AUTORADIOBUTTON : (BS_MULTILINE | BS_AUTOCHECKBOX);
    Create(text.c_str(), style, 0, r.left, r.top, r.Width(), r.Height(), parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    AddFlags(flags);
    SplitAltValue();
}

void KvStateButton::SetValue(const char* text)
{
    SetState(!text || (text[0] != '0' && text[0] != '\0') ? 1 : 0);
}

char* KvStateButton::GetValue(char* buffer, int size)
{
    if (size <= 0)
        return buffer;
    if (state_ == 0) {
        buffer[0] = '\0';
        return buffer;
    }
    if (flags_ & kFlagCheckValue)
        return GetText(buffer, size);
    buffer[0] = size > 1 ? '1' : '\0';
    if (size > 1)
        buffer[1] = '\0';
    return buffer;
}

long KvStateButton::SetState(long state)
{
    unsigned mine = ++changes_;
    long was = KvControl::SetState(state);
    // Those told of this change may have changed the state again (a group
    // clearing its old choice, a page choosing another): the later change
    // stands and is not overwritten by this one.
    if (changes_ != mine)
        state_ = latest_;
    latest_ = state_;
    if (Handle())
        SetCheck(state_ ? BST_CHECKED : BST_UNCHECKED);
    return was;
}

void KvStateButton::SetAlignment(char horizontal, char vertical)
{
    HWND h = Handle();
    if (!h)
        return;
    LONG style = GetWindowLongA(h, GWL_STYLE);
    if (horizontal == 'R')
        style |= BS_LEFTTEXT;
    if (vertical == 'T')
        style |= BS_TOP;
    SetWindowLongA(h, GWL_STYLE, style);
    InvalidateRect(h, nullptr, TRUE);
}

HBRUSH KvStateButton::OnReflectedCtlColor(HDC dc, UINT)
{
    return CtlColor(dc);
}

HBRUSH KvStateButton::CtlColor(HDC dc)
{
    // The page's background shows through.
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void KvStateButton::TakeUserState()
{
    state_ = GetCheck() == BST_CHECKED ? 1 : 0;
    ++changes_;
    latest_ = state_;
    SendEvent(kEventStateChanged, StateArgument());
}

void KvStateButton::OnLButtonUp(POINT)
{
    Default();
    if (Handle())
        TakeUserState();
    ReleaseCapture();
}

void KvStateButton::OnKeyUp(UINT key)
{
    Default();
    if (key == VK_SPACE && Handle())
        TakeUserState();
}

void KvStateButton::OnChar(char c)
{
    if (c != '\t') {
        Default();
        return;
    }
    SendEvent(GetKeyState(VK_SHIFT) < 0 ? kEventTabBack : kEventTabForward, 0);
}

UINT KvStateButton::OnGetDlgCode(const MSG* asked)
{
    const UINT code = static_cast<UINT>(Default());
    if (kind_ != kRadioButton)
        return code | DLGC_WANTCHARS;
    // The window system knows the radio buttons of a group by their
    // plain answer, and checks a clicked one only then; the Tab is
    // asked for only when the question is about a Tab.
    return AskedAboutTab(asked) ? code | DLGC_WANTTAB : code;
}
