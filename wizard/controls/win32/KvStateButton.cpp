#include "KvStateButton.h"

#include "TextRoutines.h"

namespace {
// The dialog manager asks with the message it is about to handle.
bool AskedAboutTab(LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (!msg)
        return false;
    return ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_TAB) ||
           (msg->message == WM_CHAR && msg->wParam == '\t');
}
}  // namespace

KvStateButton::KvStateButton(KvInStream& in, KvWind* parent, short kind) : KvControl(parent), kind_(kind)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    int id = in.ReadNumber();
    command_ = in.ReadNumber();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    std::string text = in.ReadText(510);
    TrimRight(text);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    style |= kind == kRadioButton ? BS_AUTORADIOBUTTON : (BS_MULTILINE | BS_AUTOCHECKBOX);
    CreateControl("BUTTON", text.c_str(), style, 0, r.left, r.top, r.Width(), r.Height(),
                  parent ? parent->Hwnd() : nullptr, id);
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
    if (HWND h = Handle())
        SendMessageA(h, BM_SETCHECK, state_ ? BST_CHECKED : BST_UNCHECKED, 0);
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
    state_ = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    ++changes_;
    latest_ = state_;
    SendEvent(kEventStateChanged, StateArgument());
}

LRESULT KvStateButton::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    LRESULT r = DefaultProc(WM_LBUTTONUP, wParam, lParam);
    if (Handle())
        TakeUserState();
    ReleaseCapture();
    return r;
}

LRESULT KvStateButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONUP:
        return OnLButtonUp(wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE) {
            LRESULT r = DefaultProc(message, wParam, lParam);
            if (Handle())
                TakeUserState();
            return r;
        }
        break;
    case WM_CHAR:
        if (wParam == '\t') {
            SendEvent(GetKeyState(VK_SHIFT) < 0 ? kEventTabBack : kEventTabForward, 0);
            return 0;
        }
        break;
    case WM_GETDLGCODE: {
        LRESULT code = DefaultProc(message, wParam, lParam);
        if (kind_ != kRadioButton)
            return code | DLGC_WANTCHARS;
        // The window system knows the radio buttons of a group by their
        // plain answer, and checks a clicked one only then; the Tab is
        // asked for only when the question is about a Tab.
        return AskedAboutTab(lParam) ? code | DLGC_WANTTAB : code;
    }
    default:
        break;
    }
    return fw::Window::WindowProc(message, wParam, lParam);
}
