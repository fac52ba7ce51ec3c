/*
 * Lays a window that paints nothing over the page and sends the line's command when the mouse
 * button is released on it.
 */
#include "KvClearButton.h"

#include "KvBasicWindow.h"

KvClearButton::KvClearButton(KvInStream& in, KvWind* parent) : KvClearButton(ReadLine(in), parent) {}

ElementLine KvClearButton::ReadLine(KvInStream& in)
{
    ElementLine line = ReadCommandElementLine(in, 511);
    line.text.clear();   // read and not used
    return line;
}

KvClearButton::KvClearButton(const ElementLine& line, KvWind* parent) : KvControl(parent)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    const int id = line.id;
    command_ = line.command;
    const unsigned flags = line.flags;
    KvBasicWindow::CreatePlainWindow(*this, parent, r, id);
    SetWindow(this);
    AddFlags(flags);
}

bool KvClearButton::OnEraseBkgnd(HDC)
{
    // True reports the background as erased, so nothing is filled in.
    return true;
}

void KvClearButton::OnPaint()
{
    PAINTSTRUCT ps;
    // The empty paint marks the area as valid; without it Windows would go on sending WM_PAINT.
    BeginPaint(Handle(), &ps);
    EndPaint(Handle(), &ps);
}

void KvClearButton::OnLButtonUp(POINT)
{
    SendEvent(command_, 0);
}
