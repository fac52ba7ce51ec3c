/*
 * Lets the launcher's rules run against the real machine. The class has no data members, so its
 * calls depend on no order among themselves, and a failed read is told by an empty string, the
 * default value or false.
 */
#pragma once
// The launcher's system access through the Win32 profile, registry and file
// functions.
#include "LauncherSystem.h"

class Win32LauncherSystem : public LauncherSystem {
public:
    std::string ProgramPath() override;
    std::string WindowsDirectory() override;
    std::string ReadProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                  const std::string& defaultValue, int size) override;
    void WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& value) override;
    // Gives no result, so a caller cannot tell a failure from success.
    void EnsureFile(const std::string& path) override;
    std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName) override;
    bool FileExists(const std::string& path) override;
    bool ReadWholeFile(const std::string& path, std::string* bytes) override;
};
