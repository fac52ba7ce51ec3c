/*
 * Answers the four-character system codes, one branch after another, from Windows calls and the
 * optional line interface. Yes/no items share the stored texts "1" and "0", while the helpers
 * supply the printer, operating system and drive answers.
 */
#include "KvSysInfo.h"

#include "LineCapabilities.h"
#include "SysInfoFormulas.h"

#include <windows.h>
#include <commdlg.h>

#include <cstdio>

namespace {

bool HasDefaultPrinter()
{
    PRINTDLGA request = {};
    request.lStructSize = sizeof request;
    // Asks for the default printer's settings without showing anything.
    request.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
    // Bound here: no start of the program pays for the print dialog's DLLs.
    static const auto printDialog = [] {
        // The module is not freed, because the static keeps the function's address for later
        // calls.
        HMODULE module = LoadLibraryA("COMDLG32.DLL");
        return module ? reinterpret_cast<decltype(&PrintDlgA)>(reinterpret_cast<void*>(GetProcAddress(module, "PrintDlgA")))
                      : nullptr;
    }();
    if (!printDialog || !printDialog(&request))
        return false;
    // The dialog call hands both memory blocks to its caller, who must free them; only the fact
    // that it succeeded is used.
    if (request.hDevMode)
        GlobalFree(request.hDevMode);
    if (request.hDevNames)
        GlobalFree(request.hDevNames);
    return true;
}

std::string OperatingSystem()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    // A failed version query is answered as the NT platform with minor version 0.
    if (!GetVersionExA(&version))
        return OperatingSystemName(kPlatformNT, 0);
    return OperatingSystemName(version.dwPlatformId, version.dwMinorVersion);
}

std::string CurrentDriveBand()
{
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    // A null root means the drive of the current directory. A failure gives empty text, yet
    // GetInfo still returns true for "HDSZ".
    if (!GetDiskFreeSpaceA(nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters))
        return std::string();
    return DriveSizeBand(DriveSizeKilobytes(bytesPerSector, sectorsPerCluster, totalClusters));
}

}  // namespace

bool KvSysInfo::GetInfo(const std::string& code, int, std::string* text)
{
    if (code == "CPUM" || code == "????") {
        *text = no_;
    } else if (code == "MNRZ") {
        *text = ScreenSizeText(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    } else if (code == "CTYP") {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        char number[16];
        std::snprintf(number, sizeof number, "%i", static_cast<int>(system.dwProcessorType));
        *text = number;
    } else if (code == "WP04" || code == "WP02") {
        *text = yes_;
    } else if (code == "WP03") {
        *text = HasDefaultPrinter() ? yes_ : no_;
    } else if (code == "WP01") {
        *text = lines_ && lines_->CanOpenDataModemLine() ? yes_ : no_;
    } else if (code == "OSYS") {
        *text = OperatingSystem();
    } else if (code == "HDSZ") {
        *text = CurrentDriveBand();
    } else {
        // The output is left unwritten here, so a caller's earlier text survives an unknown code.
        return false;
    }
    return true;
}
