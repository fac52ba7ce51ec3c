#pragma once
#include "KvInStream.h"

#include <cstddef>
#include <string>

// What one element line of a page script says, read while the script is
// read; the element's window is made from it then or later, when its page
// is first needed. Each element class fills the fields its line has.
struct ElementLine {
    char tag[4] = {'?', '?', '?', '?'};
    KRect rect;                          // read with the shared relative rule
    int x = 0, y = 0, width = 0, height = 0;   // plain numbers (pictures, toggles)
    int id = 0;
    long command = 0;
    unsigned flags = 0;
    long extra = 0, maximum = 0;         // a check group's two numbers
    std::string word;                    // a bitmap's name
    std::string text;
};

// The line of an element that sends a command: tag, rectangle, control id,
// command, flags, then its text of at most textLimit characters.
inline ElementLine ReadCommandElementLine(KvInStream& in, std::size_t textLimit)
{
    ElementLine line;
    in.ReadTag(line.tag);
    line.rect = in.ReadRect();
    line.id = in.ReadNumber();
    line.command = in.ReadNumber();
    line.flags = static_cast<unsigned>(in.ReadNumber());
    line.text = in.ReadText(textLimit);
    return line;
}
