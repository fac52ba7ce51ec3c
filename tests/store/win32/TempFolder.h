/*
 * Gives a test a scratch directory that lives as long as its object, and reads and writes whole
 * files through the Win32 API. Names() serves both the tests that check what is left in the folder
 * and the destructor that empties it. Clean-up goes one level deep, so a subdirectory has to be
 * empty to be removed. The file helpers report failure by their result, "<missing>" or false.
 */
#pragma once
// A folder of the test's own under the temporary directory, removed with
// everything in it at the end.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder()
    {
        char temp[MAX_PATH + 1];
        const DWORD n = GetTempPathA(MAX_PATH, temp);
        std::string base(temp, n);
        if (base.empty() || base.back() != '\\')
            base.push_back('\\');
        // The process id keeps test processes running at once apart, the serial the folders of one
        // process: the second folder of process 0x1a4 is fwstore-1a4-2.
        static int serial = 0;
        char name[64];
        std::snprintf(name, sizeof name, "fwstore-%lx-%d", static_cast<unsigned long>(GetCurrentProcessId()),
                      ++serial);
        path_ = base + name;
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempFolder()
    {
        for (const std::string& name : Names()) {
            const std::string full = path_ + "\\" + name;
            // Windows refuses to delete a read-only file, and tests set that attribute.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            // DeleteFileA fails on a directory, which is then left to the second call.
            if (!DeleteFileA(full.c_str()))
                RemoveDirectoryA(full.c_str());
        }
        RemoveDirectoryA(path_.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    // The names in the folder, in the order the system lists them.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((path_ + "\\*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(h, &found));
        FindClose(h);
        return names;
    }

private:
    std::string path_;
};

// The whole content of a file, or "<missing>".
inline std::string FileBytes(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so success alone would not end the
    // loop.
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

inline bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD wrote = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
    CloseHandle(h);
    return ok && wrote == bytes.size();
}
