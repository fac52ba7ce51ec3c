#include "KvDibWind.h"

#include "KvBasicWindow.h"

KvDibWind::KvDibWind(KvInStream& in, KvWind* parent) : KvWind(parent)
{
    ReadTag(in);
    // Plain numbers: the previous rectangle is neither used nor changed.
    int x = in.ReadNumber();
    int y = in.ReadNumber();
    int option = in.ReadNumber();
    std::string name = in.ReadWord(51);
    flags_ = static_cast<unsigned>(option);
    SIZE size = {0, 0};
    if (picture_.Load(name.c_str()))
        size = picture_.GetSize();
    KvBasicWindow::RegisterWindowClass();
    Create(KvBasicWindow::kClassName, "BMap", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, x, y, size.cx, size.cy,
           parent ? parent->Hwnd() : nullptr, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)));
    // Connected, so that showing, hiding and the tag mark reach the picture too.
    SetWindow(this);
    if (option != 0)
        SetBackground(true);
}
