#pragma once
#include <string>

// Named values in sections of the per-user profile: the registry key
// HKEY_CURRENT_USER\Software\Halvory\FormwellHome on Windows, a map in tests.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // false when the value is absent or cannot be read.
    virtual bool ReadBinary(const std::string& section, const std::string& name, std::string* bytes) = 0;
    virtual bool WriteBinary(const std::string& section, const std::string& name, const std::string& bytes) = 0;
    // A text value, without its terminator.
    virtual bool ReadString(const std::string& section, const std::string& name, std::string* text) = 0;
    virtual bool WriteString(const std::string& section, const std::string& name, const std::string& text) = 0;
};
