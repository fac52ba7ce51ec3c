/*
 * Finds the program's own path and folder, and reads strings and custom data from its resources.
 * The lookups report failure by an empty string or false.
 */
#include "Resources.h"

#include <windows.h>

#include <vector>

namespace fw {

std::string ProgramPath()
{
    // The buffer grows until the whole path fits: a cut-off path is no path.
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // Zero means the call failed, so a larger buffer would not help.
        if (length == 0)
            return std::string();
        // A cut-off path returns the full buffer size, so only a smaller length proves a fit;
        // otherwise 260 grows to 520.
        if (length < path.size())
            return std::string(path.data(), length);
        path.resize(path.size() * 2);
    }
}

std::string ProgramDirectory()
{
    const std::string path = ProgramPath();
    const std::size_t slash = path.find_last_of("\\/");
    // The separator stays, so a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LoadResString(unsigned id)
{
    // Longer strings are cut to 1023 characters.
    char buffer[1024];
    int n = LoadStringA(GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, n) : std::string();
}

bool FindCustomResource(const char* type, const char* name, const char** data, std::size_t* size)
{
    HRSRC res = FindResourceA(nullptr, name, type);
    if (!res)
        return false;
    HGLOBAL loaded = LoadResource(nullptr, res);
    const void* p = loaded ? LockResource(loaded) : nullptr;
    if (!p)
        return false;
    *data = static_cast<const char*>(p);
    *size = SizeofResource(nullptr, res);
    return true;
}

}  // namespace fw
