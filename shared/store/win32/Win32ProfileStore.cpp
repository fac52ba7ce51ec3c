#include "Win32ProfileStore.h"

#include <windows.h>

bool Win32ProfileStore::Read(const std::string& section, const std::string& name, std::string* bytes)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (keyPath_ + "\\" + section).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    std::string value;
    DWORD size = 0;
    LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, &size);
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; rc == ERROR_SUCCESS && attempt < 4; ++attempt) {
        value.resize(size);
        DWORD got = size;
        rc = RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                              size ? reinterpret_cast<BYTE*>(&value[0]) : nullptr, &got);
        if (rc == ERROR_MORE_DATA) {
            size = got;
            rc = ERROR_SUCCESS;
            continue;
        }
        if (rc == ERROR_SUCCESS) {
            value.resize(got);
            bytes->swap(value);
            RegCloseKey(key);
            return true;
        }
    }
    RegCloseKey(key);
    return false;
}

bool Win32ProfileStore::Write(const std::string& section, const std::string& name, unsigned long type,
                              const std::string& bytes)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (keyPath_ + "\\" + section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    static const BYTE none = 0;
    const BYTE* data = bytes.empty() ? &none : reinterpret_cast<const BYTE*>(bytes.data());
    const LONG rc = RegSetValueExA(key, name.c_str(), 0, type, data, static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool Win32ProfileStore::ReadBinary(const std::string& section, const std::string& name, std::string* bytes)
{
    return Read(section, name, bytes);
}

bool Win32ProfileStore::WriteBinary(const std::string& section, const std::string& name, const std::string& bytes)
{
    return Write(section, name, REG_BINARY, bytes);
}

bool Win32ProfileStore::ReadString(const std::string& section, const std::string& name, std::string* text)
{
    std::string bytes;
    if (!Read(section, name, &bytes))
        return false;
    const std::size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.resize(end);
    text->swap(bytes);
    return true;
}

bool Win32ProfileStore::WriteString(const std::string& section, const std::string& name, const std::string& text)
{
    // Stored with its terminator, as text values are.
    return Write(section, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}
