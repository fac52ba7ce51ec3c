#pragma once
#include <windows.h>

#include <string>

// The renames and deletes queued for the next restart on the NT family,
// as the registry holds them (pairs of zero-terminated paths).
inline std::string PendingRenames()
{
    HKEY key;
    std::string value;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS &&
        size) {
        value.resize(size);
        if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*>(&value[0]),
                             &size) != ERROR_SUCCESS)
            value.clear();
        else
            value.resize(size);
    }
    RegCloseKey(key);
    return value;
}
