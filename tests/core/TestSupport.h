/*
 * Lets a script run without files, registry or windows. A test fills the maps of
 * MemoryEnvironment, runs text through ScriptFixture::Run, and then reads the messages, the record
 * and the recorded pages. A name that is not in a map makes the matching call return false, which
 * is how tests play a missing file or value.
 */
#pragma once
// In-memory stand-ins for the system and the wizard window, for the core tests.
#include "RegistrationRecord.h"
#include "ScriptEnvironment.h"
#include "ScriptInterpreter.h"
#include "ScriptWizard.h"

#include <map>
#include <string>
#include <vector>

class MemoryEnvironment : public ScriptEnvironment {
public:
    std::map<std::string, std::string> files;       // full path -> bytes
    std::map<std::string, std::string> resources;   // TEXT resource name -> bytes
    std::map<std::string, std::string> registry;    // "L|U\\sub\\...\\value" -> text
    std::vector<std::string> messages;

    std::string ProgramDirectory() override { return "C:\\prog\\"; }
    bool ReadFile(const std::string& path, std::string* bytes) override
    {
        // The match is exact, letter case included, and a miss leaves *bytes untouched.
        auto it = files.find(path);
        if (it == files.end())
            return false;
        *bytes = it->second;
        return true;
    }
    // The pointer goes into the map's own string, so it holds only until that entry is changed or
    // removed.
    bool FindTextResource(const std::string& name, const char** data, std::size_t* size) override
    {
        auto it = resources.find(name);
        if (it == resources.end())
            return false;
        *data = it->second.data();
        *size = it->second.size();
        return true;
    }
    bool ReadRegistryText(Hive hive, const std::vector<std::string>& subkeys, const std::string& valueName,
                          std::string* text) override
    {
        // Builds the map key: LocalMachine with the subkeys Software and Maker and the value
        // Serial gives "L\Software\Maker\Serial".
        std::string key = hive == Hive::LocalMachine ? "L" : "U";
        for (const auto& s : subkeys)
            key += "\\" + s;
        auto it = registry.find(key + "\\" + valueName);
        if (it == registry.end())
            return false;
        *text = it->second;
        return true;
    }
    std::string TempDirectory() override { return "C:\\temp\\"; }
    void ShowQuestionMessage(const std::string& text) override { messages.push_back(text); }
};

class RecordingWizard : public ScriptWizard {
public:
    RegistrationRecord record;
    bool alternateStart = false;
    std::vector<int> pagesShown;

    RegistrationRecord& Record() override { return record; }
    KvWind* WizardWind() override { return nullptr; }
    void SetAlternateStart(bool on) override { alternateStart = on; }
    void GoToPage(int index) override { pagesShown.push_back(index); }
};

// An interpreter with a wizard already in place, as after WIND.
struct ScriptFixture {
    MemoryEnvironment env;
    RecordingWizard wizard;
    // Declared last because it is built from env; it is therefore also destroyed before env and
    // wizard.
    ScriptInterpreter interpreter{env, "", "EN"};

    ScriptFixture() { interpreter.SetWizard(&wizard); }

    void Run(const std::string& text)
    {
        // The stream lives only for this call, so a later Run starts on a new one.
        KvTextStream in(text);
        interpreter.RunScript(&in);
    }
    std::string Field(int list, const char* tag) { return wizard.record.GetList(list).GetValue(tag); }
};
