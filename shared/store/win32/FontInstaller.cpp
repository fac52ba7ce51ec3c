/*
 * Asks the system which of the two font sizes it has, then unpacks and registers the others for as
 * long as the object lives. The outcome per size is kept in states_, which tells the destructor
 * what to undo, so fonts the system already had are left alone.
 */
#include "FontInstaller.h"

#include "Installer.h"

#include <cstring>

namespace {
const char* const kFileNames[FontInstaller::kFonts] = {"MSSSerif96.fon", "MSSSerif120.fon"};
const char* const kResourceNames[FontInstaller::kFonts] = {"MSSSERIF96", "MSSSERIF120"};

std::string TempFolder()
{
    char folder[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof folder, folder);
    // GetTempPathA returns 0 on failure and the needed size when the buffer is too small; both
    // give an empty string, and nothing is installed then.
    return n > 0 && n < sizeof folder ? std::string(folder, n) : std::string();
}
}  // namespace

const char* FontInstaller::ResourceName(int font)
{
    return kResourceNames[font];
}

int CALLBACK FontInstaller::OnFont(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD, LPARAM self)
{
    auto* installer = reinterpret_cast<FontInstaller*>(self);
    // A font made for 96 dpi goes to slot 0, one for 120 to slot 1.
    installer->states_[metrics->tmDigitizedAspectX >= 100 ? 1 : 0] = kOnSystem;
    return 1;
}

FontInstaller::FontInstaller(HWND window)
{
    const std::string folder = TempFolder();
    for (int i = 0; i < kFonts; ++i)
        paths_[i] = folder + kFileNames[i];

    HDC dc = GetDC(window);
    LOGFONTA wanted = {};
    wanted.lfCharSet = ANSI_CHARSET;
    std::strncpy(wanted.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    EnumFontFamiliesExA(dc, &wanted, reinterpret_cast<FONTENUMPROCA>(OnFont), reinterpret_cast<LPARAM>(this), 0);
    ReleaseDC(window, dc);

    for (int i = 0; i < kFonts; ++i) {
        if (states_[i] == kOnSystem || folder.empty())
            continue;
        Installer installer("FONTS", kResourceNames[i]);
        installer.SetTargetPath(paths_[i]);
        installer.Install();
        if (AddFontResourceA(paths_[i].c_str()) > 0)
            states_[i] = kInstalled;
    }
}

FontInstaller::~FontInstaller()
{
    for (int i = 0; i < kFonts; ++i) {
        if (states_[i] != kInstalled)
            continue;
        // Unregistered first, since Windows can hold the file open while the font is registered.
        RemoveFontResourceA(paths_[i].c_str());
        DeleteFileA(paths_[i].c_str());
    }
}
