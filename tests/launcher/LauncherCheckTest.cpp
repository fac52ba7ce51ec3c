// The once-a-second check that turns product buttons between install and run.
#include "Launcher.h"
#include "LauncherTestSupport.h"

#include <gtest/gtest.h>

namespace {
const char kProgram[] = "C:\\WINDOWS\\Notes\\notes.exe";
const std::uint32_t kStart = 5000;

// Time is passed in as a millisecond count, so no test has to wait. Product 0 is found by its
// program file and gets its uninstall command from the registry. Tests change the configuration
// before Load, and then add or remove files and keys between checks to play an installer or
// uninstaller at work.
struct CheckFixture : ::testing::Test {
    MemoryLauncherSystem system;
    RecordingUi ui;

    void SetUp() override
    {
        system.SetConfig("Configs", "numberofinstalls", "2");
        system.SetConfig("Install1", "install", "yes");
        system.SetConfig("Install1", "runbypath", "yes");
        system.SetConfig("Install1", "run", "yes");
        system.SetConfig("Install1", "exename", "notes.exe");
        system.SetConfig("Install1", "runpath", "[WINDIR]\\Notes");
        system.SetConfig("Install1", "installbuttontext", "Install Notes");
        system.SetConfig("Install1", "runbuttontext", "Run Notes");
        system.SetConfig("Install1", "uninstall", "yes");
        system.SetConfig("Install1", "uninstallkey", "yes");
        system.SetConfig("Install1", "uninstallkeypath", "Software\\Uninstall\\Notes");
        system.SetConfig("Install1", "uninstallkeyname", "UninstallString");
        // A product run from the disc is never checked.
        system.SetConfig("Install2", "install", "no");
        system.SetConfig("Install2", "run", "yes");
        system.SetConfig("Install2", "exename", "viewer.exe");
    }

    // Loading looks for files and registry values itself. Both records are cleared afterwards so
    // that the tests see just the lookups of the checks.
    Launcher& Load()
    {
        launcher.LoadConfig(kStart);
        system.existenceChecks.clear();
        system.registryReads.clear();
        return launcher;
    }

    // Initialised after system, which it is constructed with.
    Launcher launcher{system};
};
}  // namespace

TEST_F(CheckFixture, NothingHappensWithinTheFirstSecond)
{
    Load();
    system.files[kProgram] = "";
    // Exactly 1000 ms is still too early; a check needs more than that. The time left is therefore
    // 1001 minus the time passed: 1001 at the start, 1 after 1000 ms and 0 after 1001.
    launcher.CheckProductStates(kStart + 1000, ui);
    EXPECT_TRUE(ui.actions.empty());
    EXPECT_TRUE(system.existenceChecks.empty());
    EXPECT_EQ(1u, launcher.MillisecondsToNextCheck(kStart + 1000));
    EXPECT_EQ(1001u, launcher.MillisecondsToNextCheck(kStart));
    EXPECT_EQ(0u, launcher.MillisecondsToNextCheck(kStart + 1001));
}

TEST_F(CheckFixture, InstalledProductGetsItsRunCaptionAndUninstallButton)
{
    Load();
    // The check is due and looks for the file, but the product stays uninstalled, so the buttons
    // are left alone.
    launcher.CheckProductStates(kStart + 1001, ui);
    EXPECT_TRUE(ui.actions.empty());
    EXPECT_EQ(std::vector<std::string>{kProgram}, system.existenceChecks);

    system.files[kProgram] = "";
    // The uninstall command appears after loading, as an installer would write it, so it has to be
    // read again when the product is found.
    system.registry["Software\\Uninstall\\Notes|UninstallString"] = "C:\\Notes\\unins.exe -q";
    launcher.CheckProductStates(kStart + 2001, ui);
    EXPECT_EQ((std::vector<std::string>{"caption 0 Run Notes", "show 0"}), ui.actions);
    EXPECT_TRUE(launcher.Products()[0].installed);
    EXPECT_EQ("C:\\Notes\\unins.exe -q", launcher.Products()[0].uninstallPath);
}

TEST_F(CheckFixture, RemovedProductGoesBackToItsInstallCaption)
{
    // Present before Load, so the product starts out as installed.
    system.files[kProgram] = "";
    Load();
    ASSERT_TRUE(launcher.Products()[0].installed);
    launcher.CheckProductStates(kStart + 1001, ui);
    EXPECT_TRUE(ui.actions.empty());

    system.files.clear();
    launcher.CheckProductStates(kStart + 2001, ui);
    EXPECT_EQ((std::vector<std::string>{"caption 0 Install Notes", "hide 0"}), ui.actions);
    EXPECT_FALSE(launcher.Products()[0].installed);
    // The two checks together make one registry read, so the value is not fetched again each
    // second.
    EXPECT_EQ(std::vector<std::string>{"Software\\Uninstall\\Notes|UninstallString"}, system.registryReads);
}

TEST_F(CheckFixture, MissedSecondsAreCaughtUpOneCheckPerCall)
{
    Load();
    const std::uint32_t now = kStart + 3500;
    // Each check moves the due time on by 1000 ms and not to now. From 5000, the time 8500 covers
    // checks for 6000, 7000 and 8000, so the last two of the five calls do nothing. The next is
    // due at 9001, which is 501 ms away.
    for (int i = 0; i < 5; ++i)
        launcher.CheckProductStates(now, ui);
    EXPECT_EQ(3u, system.existenceChecks.size());
    EXPECT_EQ(501u, launcher.MillisecondsToNextCheck(now));
}

TEST_F(CheckFixture, ChecksGoOnAcrossTheClockWrappingAround)
{
    // Unsigned subtraction wraps: 0x00000100 - 0xFFFFFF00 is 0x200, or 512. Comparing the times
    // directly would take the later one for the earlier.
    launcher.LoadConfig(0xFFFFFF00u);
    system.existenceChecks.clear();
    launcher.CheckProductStates(0x00000100u, ui);  // 512 ms later
    EXPECT_TRUE(system.existenceChecks.empty());
    launcher.CheckProductStates(0x00000400u, ui);  // 1280 ms later
    EXPECT_EQ(1u, system.existenceChecks.size());
}

TEST_F(CheckFixture, RegistryProductIsFoundWhenItsKeyAppears)
{
    // Replaces the path lookup from SetUp by one through the registry; this has to be done before
    // Load reads the configuration.
    system.SetConfig("Install1", "runbypath", "no");
    system.SetConfig("Install1", "installkey", "yes");
    system.SetConfig("Install1", "installkeypath", "Software\\Brightvale\\Notes");
    system.SetConfig("Install1", "installkeyname", "Folder");
    Load();
    launcher.CheckProductStates(kStart + 1001, ui);
    EXPECT_TRUE(ui.actions.empty());
    EXPECT_TRUE(system.existenceChecks.empty());  // no folder, no file to look for

    system.registry["Software\\Brightvale\\Notes|Folder"] = "D:\\Apps\\Notes";
    system.files["D:\\Apps\\Notes\\notes.exe"] = "";
    launcher.CheckProductStates(kStart + 2001, ui);
    EXPECT_EQ((std::vector<std::string>{"caption 0 Run Notes", "show 0"}), ui.actions);
    // The folder comes from the registry value, and the configured [WINDIR]\Notes plays no part.
    EXPECT_EQ("D:\\Apps\\Notes\\notes.exe", launcher.Products()[0].programPath);
    EXPECT_EQ("D:\\Apps\\Notes", launcher.Products()[0].runPath);
}

TEST_F(CheckFixture, SelfTrackedProductIsNeverLookedFor)
{
    // With runbypath off and no installkey, nothing tells the launcher where to look, so the file
    // added below goes unnoticed.
    system.SetConfig("Install1", "runbypath", "no");
    Load();
    system.files[kProgram] = "";
    launcher.CheckProductStates(kStart + 1001, ui);
    EXPECT_TRUE(ui.actions.empty());
    EXPECT_TRUE(system.existenceChecks.empty());
}

TEST_F(CheckFixture, ProductWithoutUninstallOnlyChangesItsCaption)
{
    system.SetConfig("Install1", "uninstall", "no");
    Load();
    system.files[kProgram] = "";
    launcher.CheckProductStates(kStart + 1001, ui);
    EXPECT_EQ(std::vector<std::string>{"caption 0 Run Notes"}, ui.actions);
    // The uninstallkey settings from SetUp are still there, but with uninstall=no they are not
    // used.
    EXPECT_TRUE(system.registryReads.empty());
}
