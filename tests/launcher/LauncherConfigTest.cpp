// Loading "brightvale.ini" and the state file, and each product's state.
#include "Launcher.h"
#include "LauncherTestSupport.h"

#include <gtest/gtest.h>

namespace {
const char kConfig[] = "D:\\brightvale.ini";
const char kState[] = "C:\\WINDOWS\\brightvale_launcher.ini";

// Picks out the reads of one section of the disc's configuration file, in the order they were
// made. The tests use an empty result to show that a section was not touched at all, which the
// product list alone could not tell. It compares with kConfig, so it fits tests whose base
// directory is D:\.
std::vector<MemoryLauncherSystem::ProfileRead> ReadsOf(const MemoryLauncherSystem& system, const std::string& section)
{
    std::vector<MemoryLauncherSystem::ProfileRead> result;
    for (const auto& read : system.reads) {
        if (read.file == kConfig && read.section == section)
            result.push_back(read);
    }
    return result;
}

// A product that the launcher finds by its program file.
void AddNotes(MemoryLauncherSystem& system, const std::string& section = "Install1")
{
    // install=yes together with runbypath=yes makes the program file decide whether the product is
    // installed. Without runbypath or installkey the launcher would go by the saved doneinstall
    // instead.
    system.SetConfig(section, "install", "yes");
    system.SetConfig(section, "runbypath", "yes");
    system.SetConfig(section, "run", "yes");
    system.SetConfig(section, "exename", "notes.exe");
    system.SetConfig(section, "runpath", "[WINDIR]\\Notes");
    system.SetConfig(section, "installpath", "setup");
    system.SetConfig(section, "installexe", "setup.exe");
}
}  // namespace

// Values that are too long are cut without an error, and each field has its own limit. The inputs
// are longer than their limits, so the lengths expected below are the limits themselves: 61 for
// the title, 510 for the text, 30 for the catalog caption and 31 for a product's button.
TEST(LauncherConfig, LongValuesAreCutToWhatTheirFieldsHold)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    system.SetConfig("Configs", "windowtitle", std::string(100, 't'));
    system.SetConfig("Configs", "text", std::string(600, 'x'));
    system.SetConfig("Configs", "catalogtext", std::string(40, 'c'));
    AddNotes(system);
    system.SetConfig("Install1", "installbuttontext", std::string(40, 'b'));
    Launcher launcher(system);
    launcher.LoadConfig(0);
    const LauncherConfig& c = launcher.Config();
    EXPECT_EQ(std::string(61, 't'), c.windowTitle);
    EXPECT_EQ(std::string(510, 'x'), c.text);
    EXPECT_EQ(std::string(30, 'c'), c.catalogText);
    ASSERT_EQ(1u, launcher.Products().size());
    EXPECT_EQ(std::string(31, 'b'), launcher.Products()[0].installButtonText);
}

// One product is configured so that its section is read as well; otherwise the check on eulatext
// would pass without meaning anything. Neither backgroundart nor eula is set, and a key that is
// not set counts as off.
TEST(LauncherConfig, OptionalPathsAreReadOnlyWhenSwitchedOn)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    Launcher launcher(system);
    launcher.LoadConfig(0);
    // Looks at the recorded reads, not at the resulting values, because a path that was read but
    // is missing could not be told from one that was not read.
    for (const auto& read : system.reads) {
        EXPECT_NE("backgroundartpath", read.key);
        EXPECT_NE("eulatext", read.key);
    }
}

// An absent configuration file is no error: the launcher still shows itself, with no products.
// Absent texts come out as "0" and not as empty strings, absent switches as off and absent pairs
// as 0,0.
TEST(LauncherConfig, MissingConfigurationGivesEveryDefault)
{
    MemoryLauncherSystem system;
    Launcher launcher(system);
    EXPECT_EQ(Launcher::Start::Show, launcher.LoadConfig(0));
    const LauncherConfig& c = launcher.Config();
    EXPECT_EQ("D:\\", launcher.BaseDirectory());
    EXPECT_EQ(kConfig, launcher.ConfigPath());
    EXPECT_EQ(kState, launcher.StatePath());
    EXPECT_TRUE(launcher.Products().empty());
    EXPECT_EQ("0", c.windowTitle);
    EXPECT_EQ("0", c.text);
    EXPECT_EQ("0", c.textFont);
    EXPECT_FALSE(c.catalog);
    EXPECT_FALSE(c.manual);
    EXPECT_FALSE(c.registration);
    EXPECT_FALSE(c.backgroundArt);
    EXPECT_EQ(0, c.windowSize.first);
    EXPECT_EQ(0, c.windowSize.second);
    EXPECT_TRUE(launcher.Picture().empty());
}

TEST(LauncherConfig, GlobalValuesTakeTheirForms)
{
    MemoryLauncherSystem system;
    // The program lies in a RELEASE folder, which is dropped from the base directory, so
    // everything is looked for in E:\disc\.
    system.programPath = "E:\\disc\\RELEASE\\discpanel.exe";
    auto set = [&](const char* key, const std::string& value) {
        system.profiles["E:\\disc\\brightvale.ini"]["Configs"][key] = value;
    };
    set("windowtitle", "Brightvale Software Launcher");
    set("buttonsize", "110,26");
    set("exitposition", "466,320");
    set("textcolor", "255, 255, 255");
    set("textsize", "18");
    set("textposition", "24");
    set("catalog", "Yes");
    set("catalogfile", "docs\\catalog.txt");
    set("windowsize", "600,400");
    set("text", std::string(600, 't'));
    set("backgroundart", "y");
    set("backgroundartpath", "art\\background.bmp");
    system.files["E:\\disc\\art\\background.bmp"] = "BMpicture";
    Launcher launcher(system);
    launcher.LoadConfig(0);
    const LauncherConfig& c = launcher.Config();
    EXPECT_EQ("E:\\disc\\", launcher.BaseDirectory());
    EXPECT_EQ("Brightvale Software Launcher", c.windowTitle);
    // "110,26" is split at the comma into first and second.
    EXPECT_EQ(110, c.buttonSize.first);
    EXPECT_EQ(26, c.buttonSize.second);
    EXPECT_EQ(466, c.exitPosition.first);
    EXPECT_EQ(0, c.textColor.first);  // 13 characters: stays black
    EXPECT_EQ(18, c.textSize);
    // A value without a comma fills the first number and leaves the second at 0.
    EXPECT_EQ(24, c.textPosition.first);
    EXPECT_EQ(0, c.textPosition.second);
    EXPECT_TRUE(c.catalog);
    EXPECT_EQ("docs\\catalog.txt", c.catalogFile);
    EXPECT_EQ(600, c.windowSize.first);
    EXPECT_EQ(400, c.windowSize.second);
    EXPECT_EQ(510u, c.text.size());  // a buffer of 511
    // The path art\background.bmp is taken relative to the base directory, and the file's bytes
    // are kept as they are, without a check that they form a picture.
    EXPECT_EQ("BMpicture", launcher.Picture());
}

// The RELEASE folder is matched with its case: "Release" is not dropped, so the configuration is
// expected next to the program.
TEST(LauncherConfig, MixedCaseReleaseFolderKeepsTheFullBaseDirectory)
{
    MemoryLauncherSystem system;
    system.programPath = "E:\\disc\\Release\\discpanel.exe";
    Launcher launcher(system);
    launcher.LoadConfig(0);
    EXPECT_EQ("E:\\disc\\Release\\brightvale.ini", launcher.ConfigPath());
}

TEST(LauncherConfig, WindirRunPathGivesTheProgramPath)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    AddNotes(system);
    system.files["C:\\WINDOWS\\Notes\\notes.exe"] = "";
    Launcher launcher(system);
    launcher.LoadConfig(0);
    ASSERT_EQ(1u, launcher.Products().size());
    const InstallEntry& e = launcher.Products()[0];
    // [WINDIR] is replaced by the Windows directory C:\WINDOWS, and the program path is this
    // folder joined with exename.
    EXPECT_EQ("C:\\WINDOWS\\Notes", e.runPath);
    EXPECT_EQ("C:\\WINDOWS\\Notes\\notes.exe", e.programPath);
    // The install command stays relative to the disc, being just installpath and installexe
    // joined.
    EXPECT_EQ("setup\\setup.exe", e.installCommand);
    EXPECT_TRUE(e.installed);
}

// The product is configured but its file is not there. That means "not installed yet", so the
// launcher still shows itself and can offer the install.
TEST(LauncherConfig, ProductFoundByPathIsNotInstalledWithoutItsFile)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    AddNotes(system);
    Launcher launcher(system);
    EXPECT_EQ(Launcher::Start::Show, launcher.LoadConfig(0));
    EXPECT_FALSE(launcher.Products()[0].installed);
}

TEST(LauncherConfig, ProductRunDirectlyCountsAsInstalledWithoutItsFile)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    system.SetConfig("Install1", "install", "no");
    system.SetConfig("Install1", "run", "yes");
    system.SetConfig("Install1", "exename", "viewer.exe");
    system.SetConfig("Install1", "runpath", "viewer");
    Launcher launcher(system);
    launcher.LoadConfig(0);
    const InstallEntry& e = launcher.Products()[0];
    EXPECT_EQ("viewer\\viewer.exe", e.programPath);
    // The file is looked for once all the same, and it is absent here. install=no with run=yes
    // makes the product count as installed whatever that lookup says, since there is nothing to
    // install before it can run.
    EXPECT_EQ(std::vector<std::string>{"viewer\\viewer.exe"}, system.existenceChecks);
    EXPECT_TRUE(e.installed);
}

// Neither install nor run is set, and both count as no. Without run=yes the exception of the test
// above does not apply, so the missing C:\Tool\tool.exe leaves the product uninstalled.
TEST(LauncherConfig, ProductNeitherInstalledNorRunIsInstalledOnlyWithItsFile)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    system.SetConfig("Install1", "exename", "tool.exe");
    system.SetConfig("Install1", "runpath", "C:\\Tool");
    Launcher launcher(system);
    launcher.LoadConfig(0);
    EXPECT_FALSE(launcher.Products()[0].installed);
}

TEST(LauncherConfig, RegistryFolderReplacesTheRunPath)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "2");
    // Both products get the same settings, including a run path that should lose against the
    // registry. They differ in their key path alone, and a value exists only for the first.
    for (const char* section : {"Install1", "Install2"}) {
        system.SetConfig(section, "install", "yes");
        system.SetConfig(section, "installkey", "yes");
        system.SetConfig(section, "exename", "notes.exe");
        system.SetConfig(section, "runpath", "C:\\Elsewhere");
        system.SetConfig(section, "installkeyname", "Folder");
    }
    system.SetConfig("Install1", "installkeypath", "Software\\Brightvale\\Notes");
    system.SetConfig("Install2", "installkeypath", "Software\\Brightvale\\Missing");
    system.registry["Software\\Brightvale\\Notes|Folder"] = "C:\\Program Files\\Notes";
    system.files["C:\\Program Files\\Notes\\notes.exe"] = "";
    Launcher launcher(system);
    launcher.LoadConfig(0);
    const InstallEntry& found = launcher.Products()[0];
    EXPECT_EQ("C:\\Program Files\\Notes", found.runPath);
    EXPECT_EQ("C:\\Program Files\\Notes\\notes.exe", found.programPath);
    EXPECT_TRUE(found.installed);
    const InstallEntry& missing = launcher.Products()[1];
    // A missing registry value empties the run path and does not fall back to C:\Elsewhere. With
    // no folder there is no program path either, so the product cannot be taken for installed by a
    // file that happens to lie elsewhere.
    EXPECT_EQ("", missing.runPath);
    EXPECT_EQ("", missing.programPath);
    EXPECT_FALSE(missing.installed);
}

TEST(LauncherConfig, StateFileGivesLicenceAndSelfTrackedInstall)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    system.SetConfig("Install1", "install", "yes");
    system.SetConfig("Install1", "run", "yes");
    system.SetConfig("Install1", "exename", "notes.exe");
    // State is kept under the program's name. The two values are independent: the licence can be
    // accepted while the install is still open.
    system.State("notes.exe", "doneeula") = "1";
    system.State("notes.exe", "doneinstall") = "0";
    Launcher launcher(system);
    EXPECT_EQ(Launcher::Start::Show, launcher.LoadConfig(0));
    EXPECT_TRUE(launcher.Products()[0].accepted);
    EXPECT_FALSE(launcher.Products()[0].installed);
    // The saved doneinstall decides alone for this product, so no file is looked for.
    EXPECT_TRUE(system.existenceChecks.empty());
}

TEST(LauncherConfig, InstalledSelfTrackedProductEndsTheLauncherAtStart)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "2");
    // An ordinary product that is not installed comes first. It does not keep the launcher open:
    // the second one, with its saved doneinstall, is enough to end it.
    AddNotes(system, "Install1");
    system.SetConfig("Install2", "install", "yes");
    system.SetConfig("Install2", "exename", "game.exe");
    system.State("game.exe", "doneinstall") = "1";
    Launcher launcher(system);
    EXPECT_EQ(Launcher::Start::Quit, launcher.LoadConfig(0));
}

TEST(LauncherConfig, DoneInstallCountsOnlyForSelfTrackedProducts)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    AddNotes(system);
    // Left over in the state file for a product that is found by path. It must neither mark the
    // product as installed nor end the launcher, because the missing program file is what counts.
    system.State("notes.exe", "doneinstall") = "1";
    Launcher launcher(system);
    EXPECT_EQ(Launcher::Start::Show, launcher.LoadConfig(0));
    EXPECT_FALSE(launcher.Products()[0].installed);
}

TEST(LauncherConfig, LicenceTextAndUninstallCommandAreRead)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    AddNotes(system);
    system.SetConfig("Install1", "eula", "yes");
    system.SetConfig("Install1", "eulatext", "licence.txt");
    system.SetConfig("Install1", "uninstall", "yes");
    system.SetConfig("Install1", "uninstallkey", "yes");
    // Loses against the registry: with uninstallkey=yes the command comes from the key and value
    // named below.
    system.SetConfig("Install1", "uninstallpath", "ignored");
    system.SetConfig("Install1", "uninstallkeypath", "Software\\Uninstall\\Notes");
    system.SetConfig("Install1", "uninstallkeyname", "UninstallString");
    system.files["D:\\licence.txt"] = "Be nice.\r\n";
    system.registry["Software\\Uninstall\\Notes|UninstallString"] = "C:\\Notes\\unins.exe -q";
    Launcher launcher(system);
    launcher.LoadConfig(0);
    const InstallEntry& e = launcher.Products()[0];
    // The line end comes through as the two characters it has in the file.
    EXPECT_EQ("Be nice.\r\n", e.licenceText);
    EXPECT_EQ("C:\\Notes\\unins.exe -q", e.uninstallPath);
}

// Both switches are on but the files they name do not exist. Loading goes on and leaves the
// contents empty, so code that uses them has to expect an empty licence text or picture even when
// the switch is set.
TEST(LauncherConfig, MissingLicenceAndPictureFilesAreLeftAbsent)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "1");
    system.SetConfig("Configs", "backgroundart", "yes");
    system.SetConfig("Configs", "backgroundartpath", "none.bmp");
    system.SetConfig("Install1", "eula", "yes");
    system.SetConfig("Install1", "eulatext", "none.txt");
    Launcher launcher(system);
    EXPECT_EQ(Launcher::Start::Show, launcher.LoadConfig(0));
    EXPECT_TRUE(launcher.Picture().empty());
    EXPECT_TRUE(launcher.Products()[0].licenceText.empty());
}

TEST(LauncherConfig, AtMostTenProductsAreRead)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "12");
    for (int n = 1; n <= 12; ++n)
        system.SetConfig("Install" + std::to_string(n), "exename", "p" + std::to_string(n) + ".exe");
    Launcher launcher(system);
    launcher.LoadConfig(0);
    ASSERT_EQ(10u, launcher.Products().size());
    // Sections count from 1 and products from 0, so index 9 is Install10. The configured 12 is cut
    // to 10 before reading, which is why Install11 is not even looked at.
    EXPECT_EQ("p10.exe", launcher.Products()[9].exeName);
    EXPECT_TRUE(ReadsOf(system, "Install11").empty());
}

// The count is used as a loop limit or size, so -3 has to be treated as 0. Install1 is not read
// either.
TEST(LauncherConfig, NegativeProductCountMeansNone)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "-3");
    Launcher launcher(system);
    launcher.LoadConfig(0);
    EXPECT_TRUE(launcher.Products().empty());
    EXPECT_TRUE(ReadsOf(system, "Install1").empty());
}

TEST(LauncherConfig, ProductWithAProgramNameOverTheLimitIsLeftOut)
{
    // The limit itself is still allowed: a name of exactly kMaxProgramName characters stays, and
    // one more leaves the product out.
    const std::string fits(kMaxProgramName, 'a');
    const std::string tooLong(kMaxProgramName + 1, 'b');
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "5");
    system.SetConfig("Install1", "exename", fits);
    // The three products that follow each break the limit through a different key, since any one
    // of exename, installexe and uninstallexe is enough. Unlike the captions and texts, a program
    // name is not cut, as a shortened name would mean another file.
    system.SetConfig("Install2", "exename", tooLong);
    system.SetConfig("Install3", "installexe", tooLong);
    system.SetConfig("Install4", "uninstallexe", tooLong);
    system.SetConfig("Install5", "exename", "last.exe");
    system.SetConfig("Install5", "installexe", fits);
    system.SetConfig("Install5", "uninstallexe", fits);
    Launcher launcher(system);
    launcher.LoadConfig(0);
    // The remaining products close up, so Install5 is now at index 1. A product's index therefore
    // need not be its section number minus 1.
    ASSERT_EQ(2u, launcher.Products().size());
    EXPECT_EQ(fits, launcher.Products()[0].exeName);
    EXPECT_EQ("last.exe", launcher.Products()[1].exeName);
    // The state of a left-out product is never looked up.
    for (const auto& read : system.reads)
        EXPECT_NE(std::string(tooLong), read.section);
}

// Covers the three kinds of product: found by path, self-tracked, and run from the disc. SaveState
// writes what LoadConfig read, so the acceptance saved earlier for notes.exe has to survive, and
// the others get an explicit "0".
TEST(LauncherState, SaveStateWritesLicenceForAllAndInstallForSelfTracked)
{
    MemoryLauncherSystem system;
    system.SetConfig("Configs", "numberofinstalls", "3");
    AddNotes(system, "Install1");
    system.SetConfig("Install2", "install", "yes");
    system.SetConfig("Install2", "exename", "game.exe");
    system.SetConfig("Install3", "install", "no");
    system.SetConfig("Install3", "run", "yes");
    system.SetConfig("Install3", "exename", "viewer.exe");
    system.State("notes.exe", "doneeula") = "1";
    Launcher launcher(system);
    launcher.LoadConfig(0);
    launcher.SaveState();
    EXPECT_EQ(std::vector<std::string>{kState}, system.ensured);
    EXPECT_EQ("1", system.State("notes.exe", "doneeula"));
    EXPECT_EQ("0", system.State("game.exe", "doneeula"));
    EXPECT_EQ("0", system.State("viewer.exe", "doneeula"));
    EXPECT_EQ("0", system.State("game.exe", "doneinstall"));
    // doneinstall would mean nothing for these two: one is found by its file and the other needs
    // no install, so no entry is made.
    EXPECT_FALSE(system.HasState("notes.exe", "doneinstall"));
    EXPECT_FALSE(system.HasState("viewer.exe", "doneinstall"));
    // Three doneeula values and one doneinstall, for game.exe.
    EXPECT_EQ(4, system.writes);
}
