#include "Win32DataFile.h"

#include "SetAsideReplace.h"

#include <windows.h>

#include <cstdio>
#include <vector>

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

// The new file gets the old one's access rights, as a file edited in place
// would keep them. (ReplaceFile would do this too, but not in one step: some
// systems move the old file out of the way first, and a save killed there
// leaves no file at all.)
void CopyAccessRights(const std::string& from, const std::string& to)
{
    DWORD needed = 0;
    GetFileSecurityA(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0)
        return;
    std::vector<char> descriptor(needed);
    if (GetFileSecurityA(from.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed))
        SetFileSecurityA(to.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
}
}  // namespace

Win32DataFile::Win32DataFile(std::string path, ReplaceMethod method, FileSteps* steps)
    : path_(std::move(path)), method_(method), steps_(steps ? steps : &realSteps_)
{
    if (method_ == ReplaceMethod::ForThisSystem)
        method_ = IsNineFive() ? ReplaceMethod::SetOldAside : ReplaceMethod::InPlace;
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

std::string Win32DataFile::SaverTag() const
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08lx", static_cast<unsigned long>(GetCurrentProcessId()));
    return tag;
}

std::string Win32DataFile::TemporaryPath() const
{
    return SetAsideNames(path_, SaverTag()).writing;
}

DataFile::Status Win32DataFile::Check()
{
    DWORD attributes = GetFileAttributesA(path_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && RecoverSetAside(*steps_, path_))
        attributes = GetFileAttributesA(path_.c_str());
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
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND && RecoverSetAside(*steps_, path_))
        h = CreateFileA(path_.c_str(), GENERIC_READ, ReadSharing(), nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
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

bool Win32DataFile::Replace(const std::string& bytes)
{
    if (method_ == ReplaceMethod::SetOldAside)
        return ReplaceSettingOldAside(*steps_, path_, SaverTag(), bytes);
    return ReplaceInPlace(bytes);
}

bool Win32DataFile::ReplaceInPlace(const std::string& bytes)
{
    const SetAsideNames names(path_, SaverTag());
    if (!steps_->WriteWhole(names.writing, bytes, path_)) {
        steps_->Remove(names.writing);
        return false;
    }
    if (steps_->Exists(path_))
        CopyAccessRights(path_, names.writing);
    // One rename: the file is the old one or the new one at every moment.
    if (MoveFileExA(names.writing.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    steps_->Remove(names.writing);
    // A system of the 95 family has the call but does not do it.
    if (error == ERROR_CALL_NOT_IMPLEMENTED)
        return ReplaceSettingOldAside(*steps_, path_, SaverTag(), bytes);
    return false;
}
