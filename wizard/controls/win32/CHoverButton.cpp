/*
 * Uses mouse capture to tell when the pointer enters and leaves the button. OnSetCursor starts a
 * hover, OnMouseMove ends it outside the client area, and OnLButtonUp ends it and sends the
 * command; hovering_ keeps a running hover from being started twice.
 */
#include "CHoverButton.h"

CHoverButton::CHoverButton(KvInStream& in, KvWind* parent) : CHoverButton(ReadLine(in), parent) {}

ElementLine CHoverButton::ReadLine(KvInStream& in)
{
    ElementLine line;
    in.ReadTag(line.tag);
    line.rect = in.ReadRect();
    line.id = in.ReadNumber();
    line.command = in.ReadNumber();
    line.word = in.ReadWord(51);
    return line;
}

CHoverButton::CHoverButton(const ElementLine& line, KvWind* parent) : KvControl(parent)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    const int id = line.id;
    command_ = line.command;
    const std::string& name = line.word;
    Create(name.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    LoadBitmaps(name);
}

bool CHoverButton::OnSetCursor(HWND, int, UINT)
{
    // The mouse came over the button: it shows pressed and follows the
    // mouse until it leaves.
    if (hovering_ == 0) {
        SetPushed(true);
        // Without the capture no mouse move would arrive once the pointer is outside, and the
        // button would stay pressed.
        SetCapture(Handle());
        hovering_ = 1;
    }
    return true;
}

void CHoverButton::OnMouseMove(POINT at)
{
    RECT client;
    GetClientRect(Handle(), &client);
    if (!PtInRect(&client, at)) {
        ReleaseCapture();
        SetPushed(false);
        hovering_ = 0;
    }
    Default();
}

void CHoverButton::OnLButtonUp(POINT)
{
    // Read before SetPushed clears it, since it decides below whether the command is sent.
    const bool pushed = IsPushed();
    SetPushed(false);
    hovering_ = 0;
    ReleaseCapture();
    if (pushed)
        SendEvent(command_, 0);
}
