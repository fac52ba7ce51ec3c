#include "Win32FileSteps.h"

#include <windows.h>

namespace {
// Attributes a new copy of the file keeps from the old one.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
}  // namespace

bool Win32FileSteps::Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSteps::WriteWhole(const std::string& path, const std::string& bytes, const std::string& likeFile)
{
    // A leftover of a save that died may carry the attributes it was given.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    const DWORD old = likeFile.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(likeFile.c_str());
    if (ok && old != INVALID_FILE_ATTRIBUTES && (old & kKeptAttributes))
        SetFileAttributesA(path.c_str(), old & kKeptAttributes);
    return ok;
}

bool Win32FileSteps::Rename(const std::string& from, const std::string& to)
{
    return MoveFileA(from.c_str(), to.c_str()) != 0;
}

bool Win32FileSteps::Remove(const std::string& path)
{
    if (DeleteFileA(path.c_str()))
        return true;
    // A leftover that was given the old file's attributes.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path.c_str()) != 0;
}

std::vector<std::string> Win32FileSteps::Matching(const std::string& prefix, const std::string& suffix)
{
    std::vector<std::string> found;
    const std::size_t slash = prefix.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((prefix + "*" + suffix).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return found;
    do {
        // The system matches short names too; only the long name counts.
        const std::string path = folder + data.cFileName;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && path.size() > prefix.size() + suffix.size() &&
            lstrcmpiA(path.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0 &&
            lstrcmpiA(path.substr(path.size() - suffix.size()).c_str(), suffix.c_str()) == 0)
            found.push_back(path);
    } while (FindNextFileA(h, &data));
    FindClose(h);
    return found;
}
