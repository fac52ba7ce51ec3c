#pragma once
#include <string>

// The value of a hexadecimal digit, or -1.
int HexDigitValue(int c);
// Removes trailing line feeds, carriage returns and blanks.
void TrimRight(std::string& text);
// Turns backslash, x and two hex digits into that byte, in place; every
// other character is copied. Gives the length produced.
int UnescapeText(std::string& text);
