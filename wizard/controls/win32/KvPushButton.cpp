#include "KvPushButton.h"

#include "TextRoutines.h"

KvPushButton::KvPushButton(KvInStream& in, KvWind* parent) : KvPushButton(ReadLine(in), parent) {}

ElementLine KvPushButton::ReadLine(KvInStream& in)
{
    return ReadCommandElementLine(in, 98);
}

KvPushButton::KvPushButton(const ElementLine& line, KvWind* parent) : KvControl(parent)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    const int id = line.id;
    command_ = line.command;
    const unsigned flags = line.flags;
    std::string text = line.text;
    TrimRight(text);
    UnescapeText(text);
    Create(text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    AddFlags(flags);
    if (command_ == 0)
        Enable(false);
}

void KvPushButton::OnLButtonUp(POINT)
{
    const DWORD type = ButtonType();
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) {
        Default();
        return;
    }
    // The release raises the command itself and skips the default handling,
    // so one click never gives a second event through BN_CLICKED.
    if (IsPushed() && IsWindowEnabled(Handle()))
        SendEvent(command_, 0);
    if (Handle())
        ReleaseCapture();
}

void KvPushButton::OnRButtonDown(POINT) {}

bool KvPushButton::OnReflectedCommand(int code)
{
    if (code != BN_CLICKED)
        return false;
    // A disabled button (command 0) raises nothing, however it was pressed.
    if (IsWindowEnabled(Handle()))
        SendEvent(command_, 0);
    return true;
}
