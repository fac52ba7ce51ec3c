/*
 * Reads a file into a string in 16384-byte pieces, replacing what the string held.
 */
#include "Files.h"

#include <windows.h>

namespace fw {

bool ReadWholeFile(const std::string& path, std::string* bytes)
{
    bytes->clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char chunk[16384];
    DWORD got = 0;
    bool ok = true;
    // A successful read of 0 bytes is the end of the file; a failed read leaves ok false.
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0)
        bytes->append(chunk, got);
    CloseHandle(file);
    return ok;
}

}  // namespace fw
