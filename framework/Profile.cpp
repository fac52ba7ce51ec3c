/*
 * Stores program settings as values in the registry under HKEY_CURRENT_USER, with each section a
 * subkey of keyPath_. The typed getters and writers go through Read and Write, which open and
 * close the key on every call, so no handle is kept between calls. A getter that takes a fallback
 * returns it when the value is absent or has the wrong type.
 */
#include "Profile.h"

#include <windows.h>

#include <vector>

namespace fw {
namespace {
// Writing creates a missing key; reading does not, so a lookup leaves the registry as it was. The
// caller closes the returned key.
HKEY OpenSection(const std::string& path, bool create)
{
    HKEY key = nullptr;
    LONG rc = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                       &key, nullptr)
                     : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

// Asks for the size first, then for the data. On failure *bytes keeps its old content, and a value
// that grew between the two calls counts as a failure.
bool Read(const std::string& path, const std::string& entry, DWORD* type, std::string* bytes)
{
    HKEY key = OpenSection(path, false);
    if (!key)
        return false;
    DWORD size = 0;
    bool ok = RegQueryValueExA(key, entry.c_str(), nullptr, type, nullptr, &size) == ERROR_SUCCESS;
    if (ok) {
        // The extra byte keeps the buffer non-empty for a value of size 0.
        std::vector<char> buffer(size + 1, 0);
        ok = RegQueryValueExA(key, entry.c_str(), nullptr, type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
             ERROR_SUCCESS;
        if (ok)
            bytes->assign(buffer.data(), size);
    }
    RegCloseKey(key);
    return ok;
}

bool Write(const std::string& path, const std::string& entry, DWORD type, const void* data, DWORD size)
{
    HKEY key = OpenSection(path, true);
    if (!key)
        return false;
    bool ok = RegSetValueExA(key, entry.c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}
}  // namespace

std::string Profile::GetString(const std::string& section, const std::string& entry,
                               const std::string& fallback) const
{
    DWORD type = 0;
    std::string bytes;
    if (!Read(keyPath_ + "\\" + section, entry, &type, &bytes) || (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    // Stored strings normally include their terminator: the 3 bytes "ab" and NUL give "ab". Data
    // without one is taken whole.
    std::size_t nul = bytes.find('\0');
    return nul == std::string::npos ? bytes : bytes.substr(0, nul);
}

bool Profile::WriteString(const std::string& section, const std::string& entry, const std::string& value) const
{
    // The size counts the terminator, so "abc" is written as 4 bytes.
    return Write(keyPath_ + "\\" + section, entry, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

// The type is not checked: a value of any registry type comes back as its raw bytes.
bool Profile::GetBinary(const std::string& section, const std::string& entry, std::string* bytes) const
{
    DWORD type = 0;
    return Read(keyPath_ + "\\" + section, entry, &type, bytes);
}

bool Profile::WriteBinary(const std::string& section, const std::string& entry, const std::string& bytes) const
{
    return Write(keyPath_ + "\\" + section, entry, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

unsigned Profile::GetInt(const std::string& section, const std::string& entry, unsigned fallback) const
{
    DWORD type = 0;
    std::string bytes;
    // The size check guards the 4-byte copy below.
    if (!Read(keyPath_ + "\\" + section, entry, &type, &bytes) || type != REG_DWORD || bytes.size() != 4)
        return fallback;
    DWORD v;
    memcpy(&v, bytes.data(), 4);
    return v;
}

bool Profile::WriteInt(const std::string& section, const std::string& entry, unsigned value) const
{
    DWORD v = value;
    return Write(keyPath_ + "\\" + section, entry, REG_DWORD, &v, 4);
}

}  // namespace fw
