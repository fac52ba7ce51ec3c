#pragma once
#include "ScriptEnvironment.h"

// The script reader's view of Windows.
class Win32ScriptEnvironment : public ScriptEnvironment {
public:
    // Also makes "You are out of memory" a message box with this title.
    explicit Win32ScriptEnvironment(std::string messageTitle = "BRV2");

    std::string ProgramDirectory() override;
    bool ReadFile(const std::string& path, std::string* bytes) override;
    bool FindTextResource(const std::string& name, const char** data, std::size_t* size) override;
    // Opens the subkeys one below the other, starting at the hive; text is written only when the
    // result is true.
    bool ReadRegistryText(Hive hive, const std::vector<std::string>& subkeys, const std::string& valueName,
                          std::string* text) override;
    std::string TempDirectory() override;
    void ShowQuestionMessage(const std::string& text) override;

private:
    std::string title_;
};
