/*
 * Works out from the INI files, the registry and the disc which products are installed, and keeps
 * that up to date while the launcher runs. LoadConfig comes first: it sets the paths, fills
 * config_ and products_ and starts the clock that the other methods use. After that the idle loop
 * asks MillisecondsToNextCheck how long it may wait, and CheckProductStates updates products_ and
 * tells the LauncherUi of each change. SaveState writes the flags that ComputeState reads at the
 * next start.
 */
#include "Launcher.h"

#include <algorithm>

namespace {
const char kConfigs[] = "Configs";
const char kStateFileName[] = "\\brightvale_launcher.ini";
const char kConfigFileName[] = "brightvale.ini";
}  // namespace

Launcher::Launcher(LauncherSystem& system) : system_(system) {}

std::string Launcher::Read(const char* section, const char* key, const char* defaultValue, int size)
{
    return system_.ReadProfileValue(configPath_, section, key, defaultValue, size);
}

Launcher::Start Launcher::LoadConfig(std::uint32_t now)
{
    // The order matters: Read needs configPath_, and ReadProduct needs windowsDirectory_ to expand
    // run paths. baseDirectory_ is put before file names as it is, so it has to end in its own
    // separator, while kStateFileName brings one along.
    baseDirectory_ = GetBaseDirectory(system_.ProgramPath());
    windowsDirectory_ = system_.WindowsDirectory();
    configPath_ = baseDirectory_ + kConfigFileName;
    statePath_ = windowsDirectory_ + kStateFileName;

    ReadGlobalSettings();

    // Sections past the tenth are never read; a product whose program names
    // do not fit their fields is left out rather than cut to another name.
    products_.clear();
    // A count of 25 becomes 10, and a negative one 0. A product left out moves the later ones up:
    // without Install2, Install3 gets index 1, so an index in products_ does not tell the section
    // number.
    const int count = std::clamp(config_.numberOfInstalls, 0, kMaxProducts);
    for (int number = 1; number <= count; ++number) {
        InstallEntry entry;
        if (ReadProduct(number, &entry))
            products_.push_back(std::move(entry));
    }
    for (InstallEntry& entry : products_)
        ComputeState(&entry);
    for (InstallEntry& entry : products_) {
        if (entry.uninstall && entry.uninstallKey)
            ReadUninstallCommand(&entry);
    }
    lastCheck_ = now;
    // One such product is enough to quit, whatever the state of the others.
    for (const InstallEntry& entry : products_) {
        if (entry.SelfTracked() && entry.installed)
            return Start::Quit;
    }
    return Start::Show;
}

void Launcher::ReadGlobalSettings()
{
    LauncherConfig& c = config_;
    // Starting from a fresh LauncherConfig means that a second load keeps no value of config_ from
    // the first.
    c = LauncherConfig();
    c.numberOfInstalls = ParseNumber(Read(kConfigs, "numberofinstalls", "0", 50));
    c.windowTitle = Read(kConfigs, "windowtitle", "0", 62);
    ParsePair(Read(kConfigs, "buttonsize", "0", 10), &c.buttonSize);
    c.backgroundArt = ParseYesNo(Read(kConfigs, "backgroundart", "0", 62));
    if (c.backgroundArt) {
        c.backgroundArtPath = Read(kConfigs, "backgroundartpath", "0", 256);
        // A picture that cannot be read does not stop the loading; Picture() is then empty.
        if (!system_.ReadWholeFile(baseDirectory_ + c.backgroundArtPath, &picture_))
            picture_.clear();
    }
    ParsePair(Read(kConfigs, "exitposition", "0", 10), &c.exitPosition);
    c.text = Read(kConfigs, "text", "0", 511);
    ParseTriple(Read(kConfigs, "textcolor", "0", 31), &c.textColor);
    c.textSize = ParseNumber(Read(kConfigs, "textsize", "0", 50));
    c.textFont = Read(kConfigs, "textfont", "0", 50);
    ParsePair(Read(kConfigs, "textposition", "0", 10), &c.textPosition);
    ParsePair(Read(kConfigs, "textboxsize", "0", 10), &c.textBoxSize);
    c.catalog = ParseYesNo(Read(kConfigs, "catalog", "0", 62));
    c.catalogText = Read(kConfigs, "catalogtext", "0", 31);
    c.catalogFile = Read(kConfigs, "catalogfile", "0", 256);
    ParsePair(Read(kConfigs, "catalogposition", "0", 10), &c.catalogPosition);
    c.manual = ParseYesNo(Read(kConfigs, "manual", "0", 62));
    c.manualText = Read(kConfigs, "manualtext", "0", 31);
    c.manualFile = Read(kConfigs, "manualfile", "0", 256);
    ParsePair(Read(kConfigs, "manualposition", "0", 10), &c.manualPosition);
    c.registration = ParseYesNo(Read(kConfigs, "registration", "0", 62));
    c.registrationText = Read(kConfigs, "registrationtext", "0", 31);
    c.registrationLink = Read(kConfigs, "registrationlink", "0", 256);
    ParsePair(Read(kConfigs, "registrationposition", "0", 10), &c.registrationPosition);
    ParsePair(Read(kConfigs, "windowsize", "0", 10), &c.windowSize);
}

bool Launcher::ReadProduct(int number, InstallEntry* entry)
{
    const std::string section = "Install" + std::to_string(number);
    const char* s = section.c_str();
    InstallEntry& e = *entry;
    e.install = ParseYesNo(Read(s, "install", "0", 10));
    e.installKey = ParseYesNo(Read(s, "installkey", "0", 10));
    e.installPath = Read(s, "installpath", " ", 255);
    e.installExe = Read(s, "installexe", "0", 255);
    e.exeName = Read(s, "exename", "0", 255);
    e.installKeyPath = Read(s, "installkeypath", "0", 255);
    e.installKeyName = Read(s, "installkeyname", "0", 64);
    e.run = ParseYesNo(Read(s, "run", "0", 10));
    e.runByPath = ParseYesNo(Read(s, "runbypath", "0", 10));
    e.installButtonText = Read(s, "installbuttontext", "0", 32);
    e.runButtonText = Read(s, "runbuttontext", "0", 32);
    e.runPath = ExpandRunPath(Read(s, "runpath", " ", 511), windowsDirectory_);
    e.uninstall = ParseYesNo(Read(s, "uninstall", "0", 10));
    e.uninstallKey = ParseYesNo(Read(s, "uninstallkey", "0", 10));
    e.uninstallKeyPath = Read(s, "uninstallkeypath", "0", 255);
    e.uninstallKeyName = Read(s, "uninstallkeyname", "0", 255);
    e.uninstallButtonText = Read(s, "uninstallbuttontext", "0", 32);
    e.uninstallByPath = ParseYesNo(Read(s, "uninstallbypath", "0", 10));
    e.uninstallPath = Read(s, "uninstallpath", " ", 511);
    e.uninstallExe = Read(s, "uninstallexe", "0", 511);
    e.eula = ParseYesNo(Read(s, "eula", "0", 10));
    if (e.eula)
        e.eulaText = Read(s, "eulatext", "0", 255);
    ParsePair(Read(s, "installposition", "0", 10), &e.installPosition);
    ParsePair(Read(s, "uninstallposition", "0", 10), &e.uninstallPosition);
    ParsePair(Read(s, "runposition", "0", 10), &e.runPosition);
    ParsePair(Read(s, "buttonsize", "0", 10), &e.buttonSize);

    // The names are read with sizes of 255 and 511, above the limit of 127, so that an overlong
    // one can be recognised here. LoadConfig drops the entry when the result is false.
    if (e.exeName.size() > kMaxProgramName || e.installExe.size() > kMaxProgramName ||
        e.uninstallExe.size() > kMaxProgramName)
        return false;

    e.installCommand = JoinPath(e.installPath, e.installExe);
    // An unreadable licence leaves the text empty, and the product stays in the list.
    if (e.eula && !system_.ReadWholeFile(baseDirectory_ + e.eulaText, &e.licenceText))
        e.licenceText.clear();
    return true;
}

int Launcher::ReadStateNumber(const InstallEntry& entry, const char* key)
{
    // The program name serves as the section, so products with the same exename share their state.
    // The default "0" stands for not done.
    return ParseNumber(system_.ReadProfileValue(statePath_, entry.exeName, key, "0", 50));
}

void Launcher::ComputeState(InstallEntry* entry)
{
    InstallEntry& e = *entry;
    e.accepted = ReadStateNumber(e, "doneeula") != 0;
    // There are three ways to decide. With installKey the folder comes from the registry, and the
    // program must exist there. Without install, or with runByPath, the program is looked for
    // under the INI file's runpath. The rest go by the doneinstall flag. installKey is tested
    // first inside, so it wins over runByPath.
    if (!e.install || e.runByPath || e.installKey) {
        if (e.installKey) {
            e.runPath = system_.ReadRegistryString(e.installKeyPath, e.installKeyName);
            if (!e.runPath.empty()) {
                e.programPath = JoinPath(e.runPath, e.exeName);
                e.installed = system_.FileExists(e.programPath);
            }
        } else {
            e.programPath = JoinPath(e.runPath, e.exeName);
            e.installed = system_.FileExists(e.programPath);
        }
    } else {
        e.installed = ReadStateNumber(e, "doneinstall") != 0;
    }
    // A product that is there just to be run counts as installed even if its file was not found.
    // CheckProductStates passes over products without install, so this is not undone later.
    if (!e.install && e.run)
        e.installed = true;
}

void Launcher::ReadUninstallCommand(InstallEntry* entry)
{
    // Replaces the uninstallpath that ReadProduct took from the INI file, so from here on the
    // registry's answer counts.
    entry->uninstallPath = system_.ReadRegistryString(entry->uninstallKeyPath, entry->uninstallKeyName);
}

void Launcher::SaveState()
{
    system_.EnsureFile(statePath_);
    for (const InstallEntry& e : products_) {
        // The accepted licence is saved for each product, the installed flag just for the
        // self-tracked ones. The section and key names must stay those that ReadStateNumber is
        // asked for.
        system_.WriteProfileValue(statePath_, e.exeName, "doneeula", e.accepted ? "1" : "0");
        if (e.SelfTracked())
            system_.WriteProfileValue(statePath_, e.exeName, "doneinstall", e.installed ? "1" : "0");
    }
}

std::uint32_t Launcher::MillisecondsToNextCheck(std::uint32_t now) const
{
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFF00 to
    // 0x100 it gives 512.
    const std::uint32_t elapsed = now - lastCheck_;
    // A check needs more than 1000 ms to have passed, hence 1001: after 400 ms the wait is 601,
    // after exactly 1000 it is 1.
    return elapsed > 1000 ? 0 : 1001 - elapsed;
}

// Asks whether a product not yet installed has turned up. With installKey the folder is read
// afresh, since a setup program may have written it meanwhile, and a true result leaves runPath
// and programPath up to date. Otherwise the programPath from ComputeState is tried, and without
// runByPath the answer is false.
bool Launcher::ProductFound(InstallEntry* entry)
{
    InstallEntry& e = *entry;
    if (e.installKey) {
        e.runPath = system_.ReadRegistryString(e.installKeyPath, e.installKeyName);
        if (e.runPath.empty())
            return false;
        e.programPath = JoinPath(e.runPath, e.exeName);
        return system_.FileExists(e.programPath);
    }
    return e.runByPath && system_.FileExists(e.programPath);
}

void Launcher::CheckProductStates(std::uint32_t now, LauncherUi& ui)
{
    // One check per call: after a busy spell the idle loop catches up one
    // missed second at a time.
    if (static_cast<std::uint32_t>(now - lastCheck_) <= 1000)
        return;
    // Adds one period instead of taking now: with lastCheck_ at 5000 and now at 8200, three calls
    // run a check and leave 8000, and a fourth returns at once.
    lastCheck_ += 1000;
    for (std::size_t k = 0; k < products_.size(); ++k) {
        InstallEntry& e = products_[k];
        if (!e.install)
            continue;
        bool changed = false;
        // A product with neither installKey nor runByPath fails both branches, so its installed
        // flag does not change here.
        if (!e.installed) {
            changed = ProductFound(&e);
        } else if (e.installKey || e.runByPath) {
            // Goes by the programPath already known and does not ask the registry again: the
            // product counts as removed once that file is gone.
            changed = !system_.FileExists(e.programPath);
        }
        if (!changed)
            continue;
        e.installed = !e.installed;
        // The LauncherUi is given the index in products_, not a slot of the button table.
        const int product = static_cast<int>(k);
        ui.SetProductCaption(product, e.installed ? e.runButtonText : e.installButtonText);
        if (e.uninstall) {
            // Installing or removing the product may have changed the registry value, so it is
            // read again before the button is shown or hidden.
            if (e.uninstallKey)
                ReadUninstallCommand(&e);
            ui.ShowUninstallButton(product, e.installed);
        }
    }
}
