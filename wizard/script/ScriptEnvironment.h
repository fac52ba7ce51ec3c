#pragma once
#include <string>
#include <vector>

// What the script reader needs of the system, so the reader itself stays
// free of the platform: files, the program's own resources, the registry,
// the temporary directory and message boxes.
class ScriptEnvironment {
public:
    enum class Hive { LocalMachine, CurrentUser };

    virtual ~ScriptEnvironment() = default;
    // The program file's directory, ending in a backslash.
    virtual std::string ProgramDirectory() = 0;
    // The whole content of an existing file; false when it cannot be opened.
    virtual bool ReadFile(const std::string& path, std::string* bytes) = 0;
    // The bytes of resource type "TEXT" with this name; they stay alive for
    // the process lifetime.
    virtual bool FindTextResource(const std::string& name, const char** data, std::size_t* size) = 0;
    // Opens each subkey in turn for reading and reads the value (at most
    // 256 bytes) as text; false when a key or the value is missing.
    virtual bool ReadRegistryText(Hive hive, const std::vector<std::string>& subkeys,
                                  const std::string& valueName, std::string* text) = 0;
    // The temporary directory, ending in a backslash.
    virtual std::string TempDirectory() = 0;
    // A topmost message box without owner with a question icon.
    virtual void ShowQuestionMessage(const std::string& text) = 0;
};
