#pragma once
#include "KvInStream.h"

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
