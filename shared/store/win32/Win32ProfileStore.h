#pragma once
#include "ProfileStore.h"

#include <string>

// The profile in the registry: each section a key under the given key of
// HKEY_CURRENT_USER, each value a registry value of that key.
class Win32ProfileStore : public ProfileStore {
public:
    static constexpr const char* kFormwellHome = "Software\\Halvory\\FormwellHome";

    explicit Win32ProfileStore(std::string keyPath = kFormwellHome) : keyPath_(std::move(keyPath)) {}

    bool ReadBinary(const std::string& section, const std::string& name, std::string* bytes) override;
    bool WriteBinary(const std::string& section, const std::string& name, const std::string& bytes) override;
    bool ReadString(const std::string& section, const std::string& name, std::string* text) override;
    bool WriteString(const std::string& section, const std::string& name, const std::string& text) override;

    const std::string& KeyPath() const { return keyPath_; }

private:
    bool Read(const std::string& section, const std::string& name, std::string* bytes);
    bool Write(const std::string& section, const std::string& name, unsigned long type, const std::string& bytes);

    std::string keyPath_;
};
