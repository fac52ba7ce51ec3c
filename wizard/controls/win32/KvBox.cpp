/*
 * Builds the titled frame from its line: the raw text is kept in the ElementLine, and is trimmed
 * and unescaped only when the element is made.
 */
#include "KvBox.h"

#include "TextRoutines.h"

KvBox::KvBox(KvInStream& in, KvWind* parent, int kind) : KvBox(ReadLine(in), parent, kind) {}

ElementLine KvBox::ReadLine(KvInStream& in)
{
    ElementLine line;
    in.ReadTag(line.tag);
    line.rect = in.ReadRect();
    line.flags = static_cast<unsigned>(in.ReadNumber());
    line.text = in.ReadText(98);
    return line;
}

KvBox::KvBox(const ElementLine& line, KvWind* parent, int kind) : KvWind(parent), kind_(kind)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    const unsigned flags = line.flags;
    std::string text = line.text;
    TrimRight(text);
    UnescapeText(text);
    // Any title that begins with an underscore, "_" as well as "_abc", gives a frame without a
    // title.
    if (!text.empty() && text[0] == '_')
        text.clear();
    // Each box gets the same control id, so an id cannot tell two boxes apart.
    Create(text.c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, kControlId);
    SetWindow(this);
    AddFlags(flags);
}
