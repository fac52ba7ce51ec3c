// What each slot of the button table does when its button is clicked.
#include "Launcher.h"

// Maps a table slot to its action. Products and uninstall buttons each take a run of slots as long
// as products_, and the slot less the start of its run is the product index. With 3 products,
// kFirstProductSlot + 2 is the last product slot and reaches products_[2]. A slot that fits no
// case does nothing.
void Launcher::DoButton(int slot, LauncherUi& ui)
{
    const int count = static_cast<int>(products_.size());
    if (slot == kExitSlot) {
        ui.EndLauncher();
    } else if (slot == kCatalogSlot) {
        OpenLink(config_.catalogFile, ui);
    } else if (slot == kRegistrationSlot) {
        ui.Open(config_.registrationLink, windowsDirectory_.c_str());
    } else if (slot == kManualSlot) {
        OpenLink(config_.manualFile, ui);
    } else if (slot >= kFirstProductSlot && slot < kFirstProductSlot + count) {
        DoProductButton(slot - kFirstProductSlot, ui);
    } else if (slot >= kFirstUninstallSlot && slot < kFirstUninstallSlot + count) {
        DoUninstallButton(slot - kFirstUninstallSlot, ui);
    }
}

void Launcher::OpenLink(const std::string& file, LauncherUi& ui)
{
    // The prefix test is case-sensitive. Text without "http" in front is taken as a path below the
    // launcher's own folder.
    const std::string target = StartsWith(file, "http") ? file : baseDirectory_ + file;
    ui.Open(target, windowsDirectory_.c_str());
}

// Returns true when the caller may go on. Acceptance is saved at once, so the licence is not asked
// for again, while a refusal leaves the entry unchanged and the next click asks anew.
bool Launcher::LicenceStep(int product, LauncherUi& ui)
{
    InstallEntry& e = products_[product];
    if (!e.eula || e.accepted)
        return true;
    if (!ui.ShowLicence(product, e.licenceText))
        return false;
    e.accepted = true;
    SaveState();
    return true;
}

void Launcher::DoProductButton(int product, LauncherUi& ui)
{
    InstallEntry& e = products_[product];
    if (!e.install) {
        if (!LicenceStep(product, ui))
            return;
        // The base directory is set first so that a relative runPath is resolved from there and
        // not from wherever an earlier click left the process.
        ui.ChangeDirectory(baseDirectory_);
        ui.ChangeDirectory(e.runPath);
        ui.Open(e.exeName, nullptr);
        ui.EndLauncher();
    } else if (e.installed) {
        ui.ChangeDirectory(e.runPath);
        ui.Open(e.programPath, nullptr);
        ui.EndLauncher();
    } else {
        if (!LicenceStep(product, ui))
            return;
        ui.ChangeDirectory(baseDirectory_);
        ui.ChangeDirectory(e.installPath);
        ui.Open(e.installExe, nullptr);
        // Without a run button the launcher has nothing left to offer.
        if (!e.run) {
            e.installed = true;
            SaveState();
            ui.ExitNow();
        }
    }
}

void Launcher::DoUninstallButton(int product, LauncherUi& ui)
{
    const InstallEntry& e = products_[product];
    // With a real uninstallExe, uninstallPath is the folder to start it from. Otherwise
    // uninstallPath holds a whole command line, which is split into program and parameters below.
    if (!IsAbsentProgram(e.uninstallExe)) {
        ui.ChangeDirectory(e.uninstallPath);
        ui.Open(e.uninstallExe, nullptr);
        return;
    }
    const ShellCommand command = SplitUninstallCommand(e.uninstallPath);
    ui.ChangeDirectory(windowsDirectory_);
    ui.Open(command.program, command.hasParameters ? command.parameters.c_str() : nullptr);
}
