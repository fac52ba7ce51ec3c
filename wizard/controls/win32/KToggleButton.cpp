/*
 * Keeps a picture button's pressed look in line with its on/off state. SetState is the one place
 * that joins the two: a mouse release flips the state through it and then calls it again to
 * restore the look. Focus is passed on by an event.
 */
#include "KToggleButton.h"

#include "TextRoutines.h"

namespace {
// Only the first toggle button of the whole run starts a group.
bool gToggleMade = false;
}  // namespace

KToggleButton::KToggleButton(KvInStream& in, KvWind* parent) : KToggleButton(ReadLine(in), parent) {}

ElementLine KToggleButton::ReadLine(KvInStream& in)
{
    ElementLine line;
    in.ReadTag(line.tag);
    // Plain numbers: the previous rectangle is neither used nor changed.
    line.x = in.ReadNumber();
    line.y = in.ReadNumber();
    line.width = in.ReadNumber();
    line.height = in.ReadNumber();
    line.id = in.ReadNumber();
    line.command = in.ReadNumber();
    line.flags = static_cast<unsigned>(in.ReadNumber());
    line.word = in.ReadWord(51);
    line.text = in.ReadText(98);
    return line;
}

KToggleButton::KToggleButton(const ElementLine& line, KvWind* parent) : KvControl(parent)
{
    UseTag(line.tag);
    const int x = line.x, y = line.y, width = line.width, height = line.height;
    const int id = line.id;
    command_ = line.command;
    const unsigned flags = line.flags;
    const std::string& name = line.word;
    std::string text = line.text;
    TrimRight(text);
    SetFlags(flags | kFlagCheckValue);
    DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    // A dialog group runs until the next WS_GROUP control, so later toggle buttons do not open
    // groups of their own.
    if (!gToggleMade)
        style |= WS_GROUP;
    gToggleMade = true;
    Create(text.c_str(), style, 0, x, y, width, height, parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    LoadBitmaps(name);
}

long KToggleButton::SetState(long state)
{
    // The base comes first because the look is taken from state_.
    long was = KvControl::SetState(state);
    if (Handle())
        SetPushed(state_ != 0);
    return was;
}

void KToggleButton::OnLButtonUp(POINT at)
{
    RECT client;
    GetClientRect(Handle(), &client);
    // With kFlagPreselectOrEditable a release can only switch on: 0 becomes 1 and 1 stays. Without
    // it 1 goes back to 0. A release outside changes nothing.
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

// Neither Default nor the base handler runs when the focus is lost.
void KToggleButton::OnKillFocus(HWND) {}
