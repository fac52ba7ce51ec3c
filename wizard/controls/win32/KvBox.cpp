#include "KvBox.h"

#include "TextRoutines.h"

KvBox::KvBox(KvInStream& in, KvWind* parent, int kind) : KvWind(parent), kind_(kind)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    unsigned flags = static_cast<unsigned>(in.ReadNumber());
    std::string text = in.ReadText(98);
    TrimRight(text);
    UnescapeText(text);
    if (!text.empty() && text[0] == '_')
        text.clear();
    Create(text.c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, kControlId);
    SetWindow(this);
    AddFlags(flags);
}
