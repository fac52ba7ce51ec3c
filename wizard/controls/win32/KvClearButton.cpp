#include "KvClearButton.h"

#include "KvBasicWindow.h"

KvClearButton::KvClearButton(KvInStream& in, KvWind* parent) : KvControl(parent)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    int id = in.ReadNumber();
    command_ = in.ReadNumber();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    in.ReadText(511);   // read and not used
    KvBasicWindow::CreatePlainWindow(*this, parent, r, id);
    SetWindow(this);
    AddFlags(flags);
}

bool KvClearButton::OnEraseBkgnd(HDC)
{
    return true;
}

void KvClearButton::OnPaint()
{
    PAINTSTRUCT ps;
    BeginPaint(Handle(), &ps);
    EndPaint(Handle(), &ps);
}

void KvClearButton::OnLButtonUp(POINT)
{
    SendEvent(command_, 0);
}
