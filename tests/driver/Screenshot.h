#pragma once
// Captures part of the screen, as the user sees it (windows of every
// program included), from the screen DC into a 24-bit BMP file.
#include <windows.h>

#include <string>

class Screenshot {
public:
    static RECT WholeScreen();
    // area is in screen coordinates and is clipped to the screen. On failure
    // returns false and, when error is given, says why.
    static bool Save(const std::string& path, const RECT& area, std::string* error = nullptr);
};
