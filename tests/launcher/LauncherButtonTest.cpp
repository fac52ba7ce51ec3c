// What each button of the launcher does.
#include "Launcher.h"
#include "LauncherTestSupport.h"

#include <gtest/gtest.h>

namespace {
using Actions = std::vector<std::string>;

// Describes three products that differ in how they are installed, run and removed. SetUp fills in
// the configuration but does not load it, so a test can still add files or saved state before it
// calls Load; LoadConfig settles each product's state from what is there at that moment.
struct ButtonFixture : ::testing::Test {
    MemoryLauncherSystem system;
    RecordingUi ui;
    // Declared after system, which it is constructed with: members are initialised in the order of
    // their declaration.
    Launcher launcher{system};

    void SetUp() override
    {
        system.SetConfig("Configs", "numberofinstalls", "3");
        system.SetConfig("Configs", "catalogfile", "docs\\catalog.pdf");
        system.SetConfig("Configs", "manualfile", "http://example.invalid/manual");
        system.SetConfig("Configs", "registrationlink", "register.exe");
        // Product 0: installed by its installer, found by its program file.
        system.SetConfig("Install1", "install", "yes");
        system.SetConfig("Install1", "runbypath", "yes");
        system.SetConfig("Install1", "run", "yes");
        system.SetConfig("Install1", "exename", "notes.exe");
        system.SetConfig("Install1", "runpath", "[WINDIR]\\Notes");
        system.SetConfig("Install1", "installpath", "setup");
        system.SetConfig("Install1", "installexe", "setup.exe");
        system.SetConfig("Install1", "eula", "yes");
        system.SetConfig("Install1", "eulatext", "licence.txt");
        system.SetConfig("Install1", "uninstall", "yes");
        system.SetConfig("Install1", "uninstallpath", "C:\\Notes\\unins.exe -q -x");
        system.files["D:\\licence.txt"] = "Licence";
        // Product 1: run from the disc.
        system.SetConfig("Install2", "install", "no");
        system.SetConfig("Install2", "run", "yes");
        system.SetConfig("Install2", "exename", "viewer.exe");
        system.SetConfig("Install2", "runpath", "viewer");
        system.SetConfig("Install2", "uninstall", "yes");
        system.SetConfig("Install2", "uninstallpath", "C:\\Viewer");
        system.SetConfig("Install2", "uninstallexe", "remove.exe");
        // Product 2: installed and then left to itself.
        system.SetConfig("Install3", "install", "yes");
        system.SetConfig("Install3", "run", "no");
        system.SetConfig("Install3", "exename", "game.exe");
        system.SetConfig("Install3", "installpath", "game");
        system.SetConfig("Install3", "installexe", "install.exe");
        system.SetConfig("Install3", "uninstall", "yes");
        system.SetConfig("Install3", "uninstallpath", "C:\\Game\\remove.exe");
    }

    // Returns void because ASSERT_EQ can be used only in a function that does. The write count is
    // set back so that the tests count just what the buttons save.
    void Load()
    {
        ASSERT_EQ(Launcher::Start::Show, launcher.LoadConfig(0));
        system.writes = 0;
    }
};
}  // namespace

TEST_F(ButtonFixture, ExitEndsTheLauncher)
{
    Load();
    launcher.DoButton(kExitSlot, ui);
    EXPECT_EQ(Actions{"end"}, ui.actions);
}

TEST_F(ButtonFixture, LinkButtonsOpenWithTheWindowsDirectoryAsParameters)
{
    Load();
    launcher.DoButton(kCatalogSlot, ui);
    launcher.DoButton(kManualSlot, ui);
    launcher.DoButton(kRegistrationSlot, ui);
    // The catalog's relative path is joined to the base directory D:\, while the web address and
    // register.exe are opened as they are written in the configuration.
    EXPECT_EQ((Actions{"open [D:\\docs\\catalog.pdf] [C:\\WINDOWS]",
                       "open [http://example.invalid/manual] [C:\\WINDOWS]",
                       "open [register.exe] [C:\\WINDOWS]"}),
              ui.actions);
}

TEST_F(ButtonFixture, DeclinedLicenceStartsAndSavesNothing)
{
    Load();
    launcher.DoButton(kFirstProductSlot, ui);
    EXPECT_EQ(Actions{"licence 0 Licence"}, ui.actions);
    // Declining leaves no trace: the state file is neither created nor written, so the next press
    // asks again.
    EXPECT_EQ(0, system.writes);
    EXPECT_TRUE(system.ensured.empty());
    EXPECT_FALSE(launcher.Products()[0].accepted);
}

TEST_F(ButtonFixture, AcceptedLicenceIsSavedAndTheInstallerStarted)
{
    Load();
    ui.acceptLicence = true;
    launcher.DoButton(kFirstProductSlot, ui);
    EXPECT_EQ((Actions{"licence 0 Licence", "cd D:\\", "cd setup", "open [setup.exe]"}), ui.actions);
    EXPECT_EQ("1", system.State("notes.exe", "doneeula"));
    EXPECT_FALSE(launcher.Products()[0].installed);  // found later by the check

    // The second press shows that the answer is also kept in memory: the same Launcher goes
    // straight to the installer without loading the state again.
    ui.actions.clear();
    launcher.DoButton(kFirstProductSlot, ui);
    EXPECT_EQ((Actions{"cd D:\\", "cd setup", "open [setup.exe]"}), ui.actions);
}

TEST_F(ButtonFixture, LicenceAcceptedEarlierIsNotAskedAgain)
{
    // Must be set before Load, which reads the state. The section is the product's exename, not
    // its Install number.
    system.State("notes.exe", "doneeula") = "1";
    Load();
    launcher.DoButton(kFirstProductSlot, ui);
    EXPECT_EQ((Actions{"cd D:\\", "cd setup", "open [setup.exe]"}), ui.actions);
    // An acceptance that was already saved is not written a second time.
    EXPECT_EQ(0, system.writes);
}

TEST_F(ButtonFixture, InstalledProductRunsFromItsFolderAndEndsTheLauncher)
{
    // The file has to exist before Load for the product to count as installed. The same slot then
    // runs the program, where the tests above got the installer.
    system.files["C:\\WINDOWS\\Notes\\notes.exe"] = "";
    Load();
    launcher.DoButton(kFirstProductSlot, ui);
    EXPECT_EQ((Actions{"cd C:\\WINDOWS\\Notes", "open [C:\\WINDOWS\\Notes\\notes.exe]", "end"}), ui.actions);
}

TEST_F(ButtonFixture, ProductRunFromTheDiscStartsRelativeToTheBaseDirectory)
{
    Load();
    launcher.DoButton(kFirstProductSlot + 1, ui);
    EXPECT_EQ((Actions{"cd D:\\", "cd viewer", "open [viewer.exe]", "end"}), ui.actions);
}

TEST_F(ButtonFixture, ProductWithoutRunIsMarkedInstalledAndTheProcessEnds)
{
    Load();
    launcher.DoButton(kFirstProductSlot + 2, ui);
    // With run=no the press ends in "exit" where a product that is run gives "end". The install is
    // recorded at once in the state file, since this product has neither a path nor a registry key
    // to be found by.
    EXPECT_EQ((Actions{"cd D:\\", "cd game", "open [install.exe]", "exit"}), ui.actions);
    EXPECT_EQ("1", system.State("game.exe", "doneinstall"));
    EXPECT_EQ(std::vector<std::string>{"C:\\WINDOWS\\brightvale_launcher.ini"}, system.ensured);

    // The next start finds it installed and ends at once.
    Launcher next(system);
    EXPECT_EQ(Launcher::Start::Quit, next.LoadConfig(0));
}

TEST_F(ButtonFixture, UninstallCommandIsSplitAtItsFirstDash)
{
    Load();
    launcher.DoButton(kFirstUninstallSlot, ui);
    EXPECT_EQ((Actions{"cd C:\\WINDOWS", "open [C:\\Notes\\unins.exe ] [-q -x]"}), ui.actions);
}

TEST_F(ButtonFixture, UninstallProgramStartsInItsFolderWithoutParameters)
{
    Load();
    launcher.DoButton(kFirstUninstallSlot + 1, ui);
    // With uninstallexe set, uninstallpath is the folder to change to and not a command line, so
    // no splitting takes place.
    EXPECT_EQ((Actions{"cd C:\\Viewer", "open [remove.exe]"}), ui.actions);
}

TEST_F(ButtonFixture, UninstallCommandWithoutDashHasNoParameters)
{
    Load();
    launcher.DoButton(kFirstUninstallSlot + 2, ui);
    EXPECT_EQ((Actions{"cd C:\\WINDOWS", "open [C:\\Game\\remove.exe]"}), ui.actions);
}

TEST_F(ButtonFixture, SlotsWithoutAButtonDoNothing)
{
    Load();
    // Takes in the slots just past the three products and their uninstall buttons, unused slots
    // between the groups, and -1 and 64 as numbers outside the range.
    for (int slot : {kFirstProductSlot + 3, 13, kFirstUninstallSlot + 3, 29, 30, 44, 63, -1, 64})
        launcher.DoButton(slot, ui);
    EXPECT_TRUE(ui.actions.empty());
}
