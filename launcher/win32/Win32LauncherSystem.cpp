/*
 * Gives the launcher's rules their access to the profile, registry and file functions of Win32,
 * with the program path and whole-file reads left to the fw helpers. The methods share no state,
 * and those that open a handle close it before returning. Failed reads come back as an empty
 * string, the default value or false, while failed writes are not reported.
 */
#include "Win32LauncherSystem.h"

#include "Files.h"
#include "Resources.h"

#include <windows.h>

#include <vector>

namespace {
// The registry value is read into a buffer of this many bytes.
constexpr DWORD kRegistryValueBytes = 255;
}  // namespace

std::string Win32LauncherSystem::ProgramPath()
{
    return fw::ProgramPath();
}

std::string Win32LauncherSystem::WindowsDirectory()
{
    char directory[MAX_PATH + 1];
    const UINT length = GetWindowsDirectoryA(directory, sizeof directory);
    // On success the length excludes the terminating null. A buffer that is too small gives the
    // size needed instead, so both that case and 0 lead to an empty string.
    return length == 0 || length >= sizeof directory ? std::string() : std::string(directory, length);
}

// The file should be given with its full path, since the profile functions look for a bare name in
// the Windows directory.
std::string Win32LauncherSystem::ReadProfileValue(const std::string& file, const std::string& section,
                                                   const std::string& key, const std::string& defaultValue,
                                                   int size)
{
    // At least one byte is allocated, which keeps size() - 1 below from wrapping. A size of 10
    // returns at most 9 characters.
    std::vector<char> buffer(size > 0 ? size : 1, '\0');
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    return std::string(buffer.data(), length < buffer.size() ? length : buffer.size() - 1);
}

void Win32LauncherSystem::WriteProfileValue(const std::string& file, const std::string& section,
                                             const std::string& key, const std::string& value)
{
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str());
}

void Win32LauncherSystem::EnsureFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CREATE_NEW fails if the file has appeared in the meantime, so existing contents are not cut
    // off by either call.
    if (file == INVALID_HANDLE_VALUE)
        file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

std::string Win32LauncherSystem::ReadRegistryString(const std::string& keyPath, const std::string& valueName)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        // Without the right to create keys under HKEY_LOCAL_MACHINE the value
        // can still be read.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::string();
    }
    // The buffer is one byte longer than the size passed on and starts as zeros. A value longer
    // than 255 bytes makes the query fail and yields an empty string.
    char value[kRegistryValueBytes + 1] = {};
    DWORD size = kRegistryValueBytes;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    // Values that are not text count as missing. REG_EXPAND_SZ is returned as stored, with its
    // %NAME% parts unexpanded.
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    // The size can include the stored terminator: "C:\App" may report 7 bytes, and stopping at the
    // null gives 6 characters.
    std::size_t length = 0;
    while (length < size && value[length] != '\0')
        ++length;
    return std::string(value, length);
}

// A folder gives false, since CreateFileA does not open one with these flags. So does a file that
// another process holds without sharing.
bool Win32LauncherSystem::FileExists(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

bool Win32LauncherSystem::ReadWholeFile(const std::string& path, std::string* bytes)
{
    return fw::ReadWholeFile(path, bytes);
}
