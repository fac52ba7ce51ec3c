#include "Win32DataFile.h"

#include <windows.h>

#include <cstdio>

namespace {
bool IsNineFive()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

// Readers let others read, write and (where the system knows it) replace
// the file while it is open.
DWORD ReadSharing()
{
    return FILE_SHARE_READ | FILE_SHARE_WRITE | (IsNineFive() ? 0 : FILE_SHARE_DELETE);
}

// Attributes a new copy of the file keeps from the old one.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
}  // namespace

Win32DataFile::Win32DataFile(std::string path, ReplaceMethod method) : path_(std::move(path)), method_(method)
{
    if (method_ == ReplaceMethod::ForThisSystem)
        method_ = IsNineFive() ? ReplaceMethod::DeleteThenRename : ReplaceMethod::MoveReplace;
}

std::string Win32DataFile::InWindowsDirectory(const std::string& name)
{
    char dir[MAX_PATH + 1];
    const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    std::string path = n > 0 && n < MAX_PATH ? std::string(dir, n) : std::string("C:\\WINDOWS");
    if (path.back() != '\\')
        path.push_back('\\');
    return path + name;
}

std::string Win32DataFile::TemporaryPath() const
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08lx.new", static_cast<unsigned long>(GetCurrentProcessId()));
    return path_ + suffix;
}

DataFile::Status Win32DataFile::Check()
{
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Status::Missing;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? Status::ReadOnly : Status::Writable;
}

bool Win32DataFile::CreateEmpty()
{
    // OPEN_ALWAYS: a file that appeared meanwhile is not truncated.
    HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

bool Win32DataFile::Read(std::size_t limit, std::string* bytes)
{
    HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ, ReadSharing(), nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    std::string content;
    bool ok = true;
    char buffer[4096];
    while (content.size() < limit) {
        const std::size_t want = limit - content.size() < sizeof buffer ? limit - content.size() : sizeof buffer;
        DWORD got = 0;
        if (!ReadFile(h, buffer, static_cast<DWORD>(want), &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        content.append(buffer, got);
    }
    CloseHandle(h);
    if (ok)
        bytes->swap(content);
    return ok;
}

bool Win32DataFile::WriteTemporary(const std::string& temp, const std::string& bytes)
{
    // A leftover of a save that died may carry the attributes it was given.
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD wrote = 0;
        ok = WriteFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote, nullptr) &&
             wrote > 0;
        done += wrote;
    }
    // On disk before it takes the old file's place.
    ok = ok && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    return ok;
}

bool Win32DataFile::Replace(const std::string& bytes)
{
    const std::string temp = TemporaryPath();
    const DWORD oldAttributes = GetFileAttributesA(path_.c_str());
    if (!WriteTemporary(temp, bytes)) {
        DeleteFileA(temp.c_str());
        return false;
    }
    if (oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & kKeptAttributes))
        SetFileAttributesA(temp.c_str(), oldAttributes & kKeptAttributes);

    if (method_ == ReplaceMethod::MoveReplace) {
        if (MoveFileExA(temp.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        // A system of the 95 family has the call but does not do it.
        if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
            DeleteFileA(temp.c_str());
            return false;
        }
    }
    // The old file goes only now that the new one is complete.
    if (!DeleteFileA(path_.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        DeleteFileA(temp.c_str());
        return false;
    }
    // Should the rename fail, the complete new content stays in the
    // temporary file rather than being lost with it.
    return MoveFileA(temp.c_str(), path_.c_str()) != 0;
}
