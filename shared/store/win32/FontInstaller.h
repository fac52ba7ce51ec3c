#pragma once
#include <windows.h>

#include <string>

// Makes the two screen sizes of "MS Sans Serif" (96 and 120 dpi) available
// for this program's run: checks at construction which the system has and
// installs the others from the program's FONTS resources into the
// temporary folder; removes what it added when destroyed.
class FontInstaller {
public:
    enum State : short { kNotFound = -1, kOnSystem = 0, kInstalled = 1 };
    static constexpr int kFonts = 2;   // 0: 96 dpi, 1: 120 dpi

    // window: whose device context is asked for the fonts it has.
    explicit FontInstaller(HWND window);
    ~FontInstaller();
    FontInstaller(const FontInstaller&) = delete;
    FontInstaller& operator=(const FontInstaller&) = delete;

    State StateOf(int font) const { return states_[font]; }
    const std::string& PathOf(int font) const { return paths_[font]; }
    static const char* ResourceName(int font);

private:
    static int CALLBACK OnFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM self);

    std::string paths_[kFonts];
    State states_[kFonts] = {kNotFound, kNotFound};
};
