#include "KvDibWind.h"

#include "KvBasicWindow.h"

KvDibWind::KvDibWind(KvInStream& in, KvWind* parent) : KvDibWind(ReadLine(in), parent) {}

ElementLine KvDibWind::ReadLine(KvInStream& in)
{
    ElementLine line;
    in.ReadTag(line.tag);
    // Plain numbers: the previous rectangle is neither used nor changed.
    line.x = in.ReadNumber();
    line.y = in.ReadNumber();
    line.flags = static_cast<unsigned>(in.ReadNumber());
    line.word = in.ReadWord(51);
    return line;
}

KvDibWind::KvDibWind(const ElementLine& line, KvWind* parent) : KvWind(parent)
{
    UseTag(line.tag);
    const int x = line.x;
    const int y = line.y;
    const int option = static_cast<int>(line.flags);
    const std::string& name = line.word;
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
