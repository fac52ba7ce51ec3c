#include "SelfDelete.h"

#include "WininitRename.h"

#include <windows.h>

#include <cstdio>

namespace {
bool IsNtFamily()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

unsigned long EditWininit(const std::string& path)
{
    char shortPath[MAX_PATH + 1];
    const DWORD n = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    const std::string name = n > 0 && n < sizeof shortPath ? std::string(shortPath, n) : path;
    char windows[MAX_PATH + 1];
    const UINT w = GetWindowsDirectoryA(windows, sizeof windows);
    if (w == 0 || w >= sizeof windows)
        return GetLastError();
    const std::string ini = std::string(windows) + "\\WININIT.INI";

    HANDLE file = CreateFileA(ini.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    std::string content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    const std::string updated = AddDeleteAtRestart(content, name);
    DWORD written = 0;
    unsigned long error = 0;
    // The new content only grows: what was there is rewritten in place.
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !WriteFile(file, updated.data(), static_cast<DWORD>(updated.size()), &written, nullptr) ||
        written != updated.size() || !SetEndOfFile(file))
        error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    CloseHandle(file);
    return error;
}
}  // namespace

unsigned long ScheduleDeleteAtRestart(const std::string& path)
{
    if (IsNtFamily())
        return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) ? 0 : GetLastError();
    return EditWininit(path);
}

void ScheduleSelfDelete()
{
    char path[MAX_PATH + 1];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    const unsigned long error = ScheduleDeleteAtRestart(std::string(path, n));
    if (error && IsNtFamily()) {
        char text[30];
        std::snprintf(text, sizeof text, "Error %lu", error);
        MessageBoxA(nullptr, text, "Error", MB_OK);
    }
}
