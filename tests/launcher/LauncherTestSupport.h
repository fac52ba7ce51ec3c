/*
 * Lets launcher code run without touching a disc, the registry or a window. A test fills the maps
 * of the system class, passes it where a LauncherSystem is expected, and afterwards looks at the
 * request logs and the stored values. The window class turns each call into a line of text, so a
 * whole run can be compared as one ordered list.
 */
#pragma once
// In-memory stand-ins for the system and the window, for the launcher's
// core tests.
#include "LauncherSystem.h"
#include "LauncherUi.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class MemoryLauncherSystem : public LauncherSystem {
public:
    struct ProfileRead {
        std::string file, section, key, defaultValue;
        int size;
    };

    std::string programPath = "D:\\discpanel.exe";
    std::string windowsDirectory = "C:\\WINDOWS";
    // file -> section -> key -> value
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> profiles;
    // Key path and value name are joined into one map key, so a test has to write the same "|"
    // form that ReadRegistryString builds.
    std::map<std::string, std::string> registry;  // "key path|value name" -> text
    std::map<std::string, std::string> files;     // path -> bytes
    std::vector<ProfileRead> reads;
    std::vector<std::string> registryReads;
    std::vector<std::string> ensured;
    std::vector<std::string> existenceChecks;
    int writes = 0;

    // Helpers for arranging a case.
    void SetConfig(const std::string& section, const std::string& key, const std::string& value)
    {
        // The path is fixed to the default programPath's folder; a test that changes programPath
        // must fill profiles itself.
        profiles["D:\\brightvale.ini"][section][key] = value;
    }
    // Returns a reference so that a test can set or read a value. Reading an absent key creates it
    // empty, after which HasState reports true, so ask HasState first.
    std::string& State(const std::string& section, const std::string& key)
    {
        return profiles["C:\\WINDOWS\\brightvale_launcher.ini"][section][key];
    }
    bool HasState(const std::string& section, const std::string& key)
    {
        auto& file = profiles["C:\\WINDOWS\\brightvale_launcher.ini"];
        return file.count(section) && file[section].count(key);
    }

    std::string ProgramPath() override { return programPath; }
    std::string WindowsDirectory() override { return windowsDirectory; }
    std::string ReadProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                  const std::string& defaultValue, int size) override
    {
        // Logged before the lookup, so requests that fall back to the default are recorded too.
        reads.push_back({file, section, key, defaultValue, size});
        std::string value = defaultValue;
        auto f = profiles.find(file);
        if (f != profiles.end()) {
            auto s = f->second.find(section);
            if (s != f->second.end()) {
                auto k = s->second.find(key);
                if (k != s->second.end())
                    value = k->second;
            }
        }
        // size counts the closing zero as a C buffer does: with size 5, "10,20" comes back as
        // "10,2". The default is cut the same way, and size has to be at least 1.
        if (value.size() > static_cast<std::size_t>(size - 1))
            value.resize(size - 1);
        return value;
    }
    void WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& value) override
    {
        // Counts each write, even one that leaves the value as it was; values arranged through
        // SetConfig or State are not counted.
        ++writes;
        profiles[file][section][key] = value;
    }
    // Only notes the request. The path does not enter files, so FileExists does not change its
    // answer.
    void EnsureFile(const std::string& path) override { ensured.push_back(path); }
    std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName) override
    {
        registryReads.push_back(keyPath + "|" + valueName);
        auto it = registry.find(keyPath + "|" + valueName);
        return it == registry.end() ? std::string() : it->second;
    }
    bool FileExists(const std::string& path) override
    {
        existenceChecks.push_back(path);
        return files.count(path) != 0;
    }
    bool ReadWholeFile(const std::string& path, std::string* bytes) override
    {
        // Unlike FileExists this leaves no log entry, and on failure *bytes keeps its old content.
        auto it = files.find(path);
        if (it == files.end())
            return false;
        *bytes = it->second;
        return true;
    }
};

// Writes down every action as one line of text.
class RecordingUi : public LauncherUi {
public:
    std::vector<std::string> actions;
    bool acceptLicence = false;

    bool ShowLicence(int product, const std::string& text) override
    {
        actions.push_back("licence " + std::to_string(product) + " " + text);
        return acceptLicence;
    }
    void ChangeDirectory(const std::string& path) override { actions.push_back("cd " + path); }
    void Open(const std::string& file, const char* parameters) override
    {
        // Null parameters leave out the second bracket, while an empty string gives " []", so the
        // two stay distinguishable.
        actions.push_back("open [" + file + "]" + (parameters ? " [" + std::string(parameters) + "]" : ""));
    }
    // Ending and exiting return to the caller here, so actions taken after them would still show
    // up in the list.
    void EndLauncher() override { actions.push_back("end"); }
    void ExitNow() override { actions.push_back("exit"); }
    void SetProductCaption(int product, const std::string& caption) override
    {
        actions.push_back("caption " + std::to_string(product) + " " + caption);
    }
    void ShowUninstallButton(int product, bool show) override
    {
        actions.push_back(std::string(show ? "show " : "hide ") + std::to_string(product));
    }
};
