/*
 * Addresses per-user registry values by section and entry, all beneath one key path. An object
 * carries only that path and opens nothing on construction. Each accessor is const and takes the
 * section and entry anew, so one object can serve many sections.
 */
#pragma once
#include <string>

namespace fw {

// Values under HKEY_CURRENT_USER\<key path>\<section>.
class Profile {
public:
    explicit Profile(std::string keyPath) : keyPath_(std::move(keyPath)) {}

    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& fallback = std::string()) const;
    bool WriteString(const std::string& section, const std::string& entry, const std::string& value) const;
    // Raw bytes of a binary (or any) value; false when absent.
    bool GetBinary(const std::string& section, const std::string& entry, std::string* bytes) const;
    bool WriteBinary(const std::string& section, const std::string& entry, const std::string& bytes) const;
    unsigned GetInt(const std::string& section, const std::string& entry, unsigned fallback) const;
    bool WriteInt(const std::string& section, const std::string& entry, unsigned value) const;

private:
    // Set by the constructor alone; no method declared here can change it.
    std::string keyPath_;
};

}  // namespace fw
