#include "KToggleButton.h"

#include "TextRoutines.h"

namespace {
// Only the first toggle button of the whole run starts a group.
bool gToggleMade = false;
}  // namespace

KToggleButton::KToggleButton(KvInStream& in, KvWind* parent) : KvControl(parent)
{
    ReadTag(in);
    // Plain numbers: the previous rectangle is neither used nor changed.
    int x = in.ReadNumber();
    int y = in.ReadNumber();
    int width = in.ReadNumber();
    int height = in.ReadNumber();
    int id = in.ReadNumber();
    command_ = in.ReadNumber();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    std::string name = in.ReadWord(51);
    std::string text = in.ReadText(98);
    TrimRight(text);
    SetFlags(flags | kFlagCheckValue);
    DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    if (!gToggleMade)
        style |= WS_GROUP;
    gToggleMade = true;
    Create(text.c_str(), style, 0, x, y, width, height, parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    LoadBitmaps(name);
}

long KToggleButton::SetState(long state)
{
    long was = KvControl::SetState(state);
    if (Handle())
        SetPushed(state_ != 0);
    return was;
}

void KToggleButton::OnLButtonUp(POINT at)
{
    RECT client;
    GetClientRect(Handle(), &client);
    if (PtInRect(&client, at) && (!(flags_ & kFlagPreselectOrEditable) || state_ == 0))
        SetState(1 - state_);
    Default();
    // The release cleared the pushed look; the state puts it back.
    if (Handle())
        SetState(state_);
}

void KToggleButton::OnSetFocus(HWND)
{
    SendEvent(kEventTabForward, 0);
}

void KToggleButton::OnKillFocus(HWND) {}
