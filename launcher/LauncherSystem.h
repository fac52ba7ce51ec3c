#pragma once
// What the launcher's rules need of the system: the program's own path, the
// Windows directory, INI files, the registry and files. The Win32 half
// implements it with the profile and registry functions; tests keep it in
// memory.
#include <string>

class LauncherSystem {
public:
    virtual ~LauncherSystem() = default;
    // The full path of the running program.
    virtual std::string ProgramPath() = 0;
    // The Windows directory, without a trailing backslash.
    virtual std::string WindowsDirectory() = 0;
    // A value of an INI file as read into a buffer of `size` characters (at
    // most size - 1 of them), or `defaultValue` when the file, the section
    // or the key is missing.
    virtual std::string ReadProfileValue(const std::string& file, const std::string& section,
                                          const std::string& key, const std::string& defaultValue,
                                          int size) = 0;
    virtual void WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                    const std::string& value) = 0;
    // Opens the file read-write, creating it when that fails, and closes it.
    virtual void EnsureFile(const std::string& path) = 0;
    // A value (at most 255 bytes) of a key under HKEY_LOCAL_MACHINE, which
    // is created when it does not exist; empty when there is no such value.
    virtual std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName) = 0;
    // Whether the file can be opened for reading.
    virtual bool FileExists(const std::string& path) = 0;
    // The whole file; false when it cannot be read.
    virtual bool ReadWholeFile(const std::string& path, std::string* bytes) = 0;
};
