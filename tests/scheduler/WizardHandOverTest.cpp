// The real wizard and the real scheduler together under Wine: the wizard
// installs the scheduler into the Startup folder when the user asks to be
// reminded, that installed copy asks when the reminder falls due and
// starts the wizard again; the screen fonts live as long as the wizard
// runs, and the clean-up queues the wizard's deletion at the next restart.
#include "ReminderKeeper.h"
#include "UiDriver.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"
#include "PendingRenames.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Startup(const char* name)
{
    char folder[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, folder, CSIDL_STARTUP, TRUE);
    return std::string(folder) + "\\" + name;
}

std::string Temp(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

class HandOver : public ::testing::Test {
protected:
    UiDriver ui;
    Win32ProfileStore store;
    Win32WallClock clock;
    std::string work;
    std::string wizardCopy;
    HWND wizard = nullptr;

    static void SetUpTestSuite()
    {
        UiDriver::UseUnmanagedWindows("BRV2.exe");
        UiDriver::UseUnmanagedWindows("Formwell SchedulerV2.exe");
    }

    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = UiDriver::ArtifactDirectory(std::string("handover-") + info->name());
        // A copy of the wizard of the test's own: it is the file that is
        // queued for deletion, and later replaced by the recording stand-in.
        wizardCopy = work + "BRV2.exe";
        ASSERT_TRUE(CopyFileA((UiDriver::ProgramDirectory() + "BRV2.exe").c_str(), wizardCopy.c_str(), FALSE));
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");
        DeleteFileA(Startup("Formwell SchedulerV2.exe").c_str());
        DeleteFileA(Startup("Formwell Scheduler.exe").c_str());
        SetEnvironmentVariableA("FW_COMMAND_LINE_RECORD", (work + "command-line.txt").c_str());
        DeleteFileA((work + "command-line.txt").c_str());
    }

    void TearDown() override
    {
        ui.Terminate();
        // A test that stopped half-way leaves no reported version behind.
        HKEY defaults;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\BRV2.exe", 0, KEY_SET_VALUE, &defaults) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(defaults, "Version");
            RegCloseKey(defaults);
        }
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");
        DeleteFileA(Startup("Formwell SchedulerV2.exe").c_str());
        DeleteFileA(Startup("Formwell Scheduler.exe").c_str());
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Halvory\\FormwellHome\\RegStatus", 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(key, "TST1");
            RegCloseKey(key);
        }
    }

    // The wizard copy on the four-page script, in the language given.
    void StartWizard(const std::string& language, const std::string& extraScript = "")
    {
        std::string script = ReadFile(UiDriver::ProgramDirectory() + "fixtures-scheduler\\four_pages.dat");
        ASSERT_FALSE(script.empty());
        script.insert(script.find(">PAGE"), extraScript);
        std::ofstream(work + "test" + language + ".dat", std::ios::binary) << script;
        ASSERT_TRUE(ui.Start(wizardCopy, "/language=" + language, work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        ASSERT_TRUE(ui.Settle());
    }

    void Press(const char* tag)
    {
        HWND button = nullptr;
        for (HWND w : ui.Children(wizard))
            if (ui.TagOf(w) == tag && ui.IsVisible(w))
                button = w;
        ASSERT_NE(nullptr, button) << tag;
        ASSERT_TRUE(ui.Click(button)) << ui.LastError();
    }

    HWND CancelDialog()
    {
        HWND ask = nullptr;
        ui.WaitUntil([&] {
            for (HWND w : ui.TopWindows())
                if (w != wizard && ui.FindById(w, IDOK))
                    ask = w;
            return ask != nullptr;
        });
        return ask;
    }
};
}  // namespace

TEST_F(HandOver, RemindLaterInstallsTheSchedulerThatAsksWhenTheReminderIsDue)
{
    StartWizard("EN");
    // Neither screen size of "MS Sans Serif" is in the test prefix: the
    // wizard adds both for its run.
    EXPECT_TRUE(Exists(Temp("MSSSerif96.fon")));
    EXPECT_TRUE(Exists(Temp("MSSSerif120.fon")));
    Press("-RML");
    ASSERT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_FALSE(Exists(Temp("MSSSerif96.fon")));
    EXPECT_FALSE(Exists(Temp("MSSSerif120.fon")));

    const std::string installed = Startup("Formwell SchedulerV2.exe");
    ASSERT_TRUE(Exists(installed));
    EXPECT_TRUE(ReadFile(UiDriver::ProgramDirectory() + "FormwellScheduler.exe") == ReadFile(installed))
        << "the installed copy is not the built scheduler";

    // Not due yet: the installed copy starts and ends without a window.
    ASSERT_TRUE(ui.Start(installed)) << ui.LastError();
    bool windowSeen = false;
    ui.WaitUntil([&] {
        windowSeen = windowSeen || !ui.TopWindows().empty();
        return !ui.IsRunning();
    });
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_FALSE(windowSeen);

    // Due: moved into the past through the store's own operations, and the
    // wizard at the record's path replaced by the recording stand-in.
    {
        ReminderKeeper keeper(store, clock);
        ASSERT_EQ(1, keeper.Count());
        ReminderRecord r = keeper.At(0);
        EXPECT_EQ(wizardCopy, r.ProgramPath());
        r.SetDueTime(clock.Now() - 60, clock);
        ASSERT_TRUE(keeper.Put(r));
    }
    ASSERT_TRUE(CopyFileA((UiDriver::ProgramDirectory() + "record_command_line.exe").c_str(), wizardCopy.c_str(),
                          FALSE));
    ASSERT_TRUE(ui.Start(installed)) << ui.LastError();
    HWND dialog = ui.WaitForWindow("Reminder");
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    ui.Settle();
    ui.SaveScreenshot(work + "reminder.bmp");
    EXPECT_EQ("Test Product", ui.TextOf(ui.FindById(dialog, 1000)));
    ASSERT_TRUE(ui.Click(ui.FindById(dialog, IDOK)));
    ui.WaitUntil([&] { return !ReadFile(work + "command-line.txt").empty(); });
    EXPECT_EQ("\"" + wizardCopy + "\"/FLAGS=R /language=EN ", ReadFile(work + "command-line.txt"));
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    ReminderKeeper after(store, clock);
    EXPECT_EQ(0, after.Count());
}

TEST_F(HandOver, TheCancelDialogsRemindChoiceInstallsTheScheduler)
{
    StartWizard("FR");
    Press("-CAN");
    HWND ask = CancelDialog();
    ASSERT_NE(nullptr, ask) << ui.DumpTree(wizard);
    ASSERT_NE(nullptr, ui.FindById(ask, 4));
    ASSERT_TRUE(ui.Click(ui.FindById(ask, 4)));
    ASSERT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_TRUE(ReadFile(UiDriver::ProgramDirectory() + "FormwellScheduler.exe") ==
                ReadFile(Startup("Formwell Scheduler.exe")))
        << "the installed copy is not the built scheduler";
    EXPECT_FALSE(Exists(Startup("Formwell SchedulerV2.exe")));
    ReminderKeeper keeper(store, clock);
    ASSERT_EQ(1, keeper.Count());
    EXPECT_EQ("FR", keeper.At(0).Language());
}

namespace {
// Wine's per-program default of the reported Windows version; null removes
// it (the key also holds the program's other defaults, so it stays).
void ReportVersion(const char* program, const char* version)
{
    HKEY key;
    const std::string path = std::string("Software\\Wine\\AppDefaults\\") + program;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (version)
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), lstrlenA(version) + 1);
    else
        RegDeleteValueA(key, "Version");
    RegCloseKey(key);
}

std::string WininitPath()
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    return std::string(windows) + "\\WININIT.INI";
}
}  // namespace

TEST_F(HandOver, LeavingWithCleanUpQueuesTheWizardsDeletion)
{
    // The NT family: a delayed move, visible in the registry.
    ReportVersion("BRV2.exe", nullptr);
    StartWizard("EN", ">APPCLEANUP N\n");
    Press("-CAN");
    HWND ask = CancelDialog();
    ASSERT_NE(nullptr, ask);
    ASSERT_TRUE(ui.Click(ui.FindById(ask, 3)));
    ASSERT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_NE(std::string::npos, PendingRenames().find("\\??\\" + wizardCopy + '\0' + '\0'));
    EXPECT_TRUE(Exists(wizardCopy));
}

TEST_F(HandOver, LeavingWithCleanUpOnThe95FamilyWritesWininit)
{
    const std::string ini = WininitPath();
    const bool existed = Exists(ini);
    const std::string before = ReadFile(ini);
    ReportVersion("BRV2.exe", "win98");
    StartWizard("EN", ">APPCLEANUP N\n");
    ReportVersion("BRV2.exe", nullptr);
    Press("-CAN");
    HWND ask = CancelDialog();
    ASSERT_NE(nullptr, ask);
    ASSERT_TRUE(ui.Click(ui.FindById(ask, 3)));
    ASSERT_EQ(0u, ui.WaitForExit().value_or(99));
    const std::string after = ReadFile(ini);
    if (existed)
        std::ofstream(ini, std::ios::binary) << before;
    else
        DeleteFileA(ini.c_str());

    char shortPath[MAX_PATH];
    ASSERT_NE(0u, GetShortPathNameA(wizardCopy.c_str(), shortPath, sizeof shortPath));
    EXPECT_NE(std::string::npos, after.find(std::string("[rename]\r\n")));
    EXPECT_NE(std::string::npos, after.find(std::string("NUL=") + shortPath + "\r\n")) << after;
}

// A system with the 96-dpi screen font only: the wizard adds the 120-dpi
// one alone, and removes it again at its end.
TEST_F(HandOver, OnlyTheMissingScreenFontIsAddedForTheRun)
{
    wizardCopy = UiDriver::ProgramDirectory() + "with96\\BRV2.exe";
    StartWizard("EN");
    EXPECT_FALSE(Exists(Temp("MSSSerif96.fon")));
    EXPECT_TRUE(Exists(Temp("MSSSerif120.fon")));
    Press("-RML");
    ASSERT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_FALSE(Exists(Temp("MSSSerif120.fon")));
}
