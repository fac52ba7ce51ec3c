#pragma once
// The disc launcher's data and rules: loading both INI files, each product's
// state, the state file, the once-a-second check and what each button does.
// The window half owns the windows and calls in here.
#include "LauncherConfig.h"
#include "LauncherSystem.h"
#include "LauncherUi.h"

#include <cstdint>
#include <string>
#include <vector>

// Slots of the button table.
constexpr int kExitSlot = 0;
constexpr int kCatalogSlot = 1;
constexpr int kRegistrationSlot = 2;
constexpr int kManualSlot = 3;
constexpr int kFirstProductSlot = 4;
constexpr int kFirstUninstallSlot = 14;
constexpr int kButtonSlots = 64;

// At most this many products are used; "exename", "installexe" and
// "uninstallexe" hold at most kMaxProgramName characters.
constexpr int kMaxProducts = 10;
constexpr std::size_t kMaxProgramName = 127;

class Launcher {
public:
    enum class Start { Show, Quit };

    explicit Launcher(LauncherSystem& system);

    // Reads both files and computes every product's state; Quit when a
    // self-tracked product is installed already. `now` is timeGetTime.
    Start LoadConfig(std::uint32_t now);
    void SaveState();
    // Runs one check when more than a second has passed since the last one.
    void CheckProductStates(std::uint32_t now, LauncherUi& ui);
    // How long the idle loop may wait before the next check is due.
    std::uint32_t MillisecondsToNextCheck(std::uint32_t now) const;
    void DoButton(int slot, LauncherUi& ui);

    const LauncherConfig& Config() const { return config_; }
    const std::vector<InstallEntry>& Products() const { return products_; }
    const std::string& BaseDirectory() const { return baseDirectory_; }
    const std::string& ConfigPath() const { return configPath_; }
    const std::string& StatePath() const { return statePath_; }
    const std::string& WindowsDirectory() const { return windowsDirectory_; }
    // The background picture file, empty when there is none.
    const std::string& Picture() const { return picture_; }

private:
    std::string Read(const char* section, const char* key, const char* defaultValue, int size);
    void ReadGlobalSettings();
    bool ReadProduct(int number, InstallEntry* entry);
    void ComputeState(InstallEntry* entry);
    int ReadStateNumber(const InstallEntry& entry, const char* key);
    bool ProductFound(InstallEntry* entry);
    void ReadUninstallCommand(InstallEntry* entry);
    bool LicenceStep(int product, LauncherUi& ui);
    void OpenLink(const std::string& file, LauncherUi& ui);
    void DoProductButton(int product, LauncherUi& ui);
    void DoUninstallButton(int product, LauncherUi& ui);

    LauncherSystem& system_;
    LauncherConfig config_;
    std::vector<InstallEntry> products_;
    std::string baseDirectory_;
    std::string configPath_;
    std::string statePath_;
    std::string windowsDirectory_;
    std::string picture_;
    std::uint32_t lastCheck_ = 0;
};
