// The real scheduler under Wine, with reminders in the prefix's registry:
// each answer of its dialog and what it leaves stored; the wizard it
// starts is a stand-in that records its command line.
#include "ReminderKeeper.h"
#include "UiDriver.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr std::int32_t kInterval = 600;

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A message answered by another program's window; 0 when it got no answer.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, message, wParam, 0, SMTO_ABORTIFHUNG, 5000, &answer))
        return 0;
    return static_cast<LRESULT>(answer);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class SchedulerRun : public ::testing::Test {
protected:
    UiDriver ui;
    Win32ProfileStore store;
    Win32WallClock clock;
    std::string work;
    std::string recordPath;
    std::string wizardPath;

    static void SetUpTestSuite() { UiDriver::UseUnmanagedWindows("FormwellScheduler.exe"); }

    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = UiDriver::ArtifactDirectory(std::string("scheduler-") + info->name());
        recordPath = work + "command-line.txt";
        // A record left by an earlier run would satisfy Recorded at once and break the checks that
        // no wizard was started.
        DeleteFileA(recordPath.c_str());
        SetEnvironmentVariableA("FW_COMMAND_LINE_RECORD", recordPath.c_str());
        wizardPath = UiDriver::ProgramDirectory() + "record_command_line.exe";
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");
        SetTestValues(nullptr);
    }

    void TearDown() override
    {
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");
        SetTestValues(nullptr);
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Halvory\\FormwellHome\\RegStatus", 0, KEY_SET_VALUE,
                          &key) == ERROR_SUCCESS) {
            // Without this a K status from one run could pass for the result of the next.
            RegDeleteValueA(key, "SCH1");
            RegCloseKey(key);
        }
    }

    void SetTestValues(const char* text)
    {
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Halvory\\FormwellHome\\RegReminders", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        // The stored size includes the terminating null: "0 2" takes 4 bytes.
        if (text)
            RegSetValueExA(key, ReminderKeeper::kTestValsValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           lstrlenA(text) + 1);
        else
            RegDeleteValueA(key, ReminderKeeper::kTestValsValue);
        RegCloseKey(key);
    }

    // A reminder as the wizard stores it, then its due time moved to the
    // given number of seconds from now.
    void AddReminder(const std::string& name, const std::string& language, std::int32_t dueIn,
                     const std::string& command = "")
    {
        ReminderKeeper keeper(store, clock);
        ASSERT_TRUE(keeper.AddReminder("SCH1", name, wizardPath, kInterval / 60, language, command));
        // The new reminder is taken from the end of the list. The change is made in a copy, so it
        // counts only once Put has written it back.
        ReminderRecord r = keeper.At(keeper.Count() - 1);
        r.SetDueTime(clock.Now() + dueIn, clock);
        ASSERT_TRUE(keeper.Put(r));
    }

    std::vector<ReminderRecord> Stored()
    {
        ReminderKeeper keeper(store, clock);
        std::vector<ReminderRecord> out;
        for (int i = 0; i < keeper.Count(); ++i)
            out.push_back(keeper.At(i));
        return out;
    }

    std::string Status()
    {
        std::string status;
        store.ReadString("RegStatus", "SCH1", &status);
        return status;
    }

    void Start()
    {
        ASSERT_TRUE(ui.Start(UiDriver::ProgramDirectory() + "FormwellScheduler.exe")) << ui.LastError();
    }

    HWND WaitForReminder(const char* title)
    {
        HWND dialog = ui.WaitForWindow(title);
        if (dialog)
            ui.Settle();
        return dialog;
    }

    // Waits for the stand-in's record of its command line.
    std::string Recorded()
    {
        // The file can exist before its text is written, so an empty one does not end the wait. If
        // the wait runs out, the empty string returned fails the caller's comparison.
        ui.WaitUntil([&] { return Exists(recordPath) && !ReadFile(recordPath).empty(); });
        return ReadFile(recordPath);
    }

    void Shot(const std::string& name) { ui.SaveScreenshot(work + name + ".bmp"); }
};
}  // namespace

TEST_F(SchedulerRun, NothingDueEndsWithoutAWindow)
{
    AddReminder("Not Yet", "EN", 3600);
    const std::string before = ReadFile(recordPath);
    std::string block;
    store.ReadBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, &block);
    Start();
    bool windowSeen = false;
    // Polls for windows and for the end in one loop, since a window that came and went would be
    // missed by a look after the exit.
    ui.WaitUntil([&] {
        if (!ui.TopWindows().empty())
            windowSeen = true;
        return !ui.IsRunning();
    });
    // 99 takes the place of an absent exit code, so a scheduler that did not end cannot pass as 0.
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_FALSE(windowSeen);
    std::string after;
    store.ReadBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, &after);
    EXPECT_EQ(block, after);
    EXPECT_FALSE(Exists(recordPath));
}

TEST_F(SchedulerRun, RegisterNowStartsTheWizardAndRemovesTheReminders)
{
    AddReminder("Brightvale Notes", "EN", -5);
    Start();
    HWND dialog = WaitForReminder("Reminder");
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    Shot("english");
    // The ids are written as numbers: 1 and 2 are IDOK and IDCANCEL, 3 is Never Register, 1000 the
    // product name and 1004 a hidden control.
    EXPECT_EQ("Brightvale Notes", ui.TextOf(ui.FindById(dialog, 1000)));
    EXPECT_EQ("Register Now", ui.TextOf(ui.FindById(dialog, 1)));
    EXPECT_EQ("Remind Me in Two Weeks", ui.TextOf(ui.FindById(dialog, 2)));
    EXPECT_EQ("Never Register", ui.TextOf(ui.FindById(dialog, 3)));
    EXPECT_EQ("It only takes a minute, so register now.", ui.TextOf(ui.FindById(dialog, 1002)));
    EXPECT_FALSE(ui.IsVisible(ui.FindById(dialog, 1004)));
    EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(0, GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU);

    ASSERT_TRUE(ui.Click(ui.FindById(dialog, 1)));
    EXPECT_EQ("\"" + wizardPath + "\"/FLAGS=R /language=EN ", Recorded());
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_TRUE(Stored().empty());
}

TEST_F(SchedulerRun, RemindMeAndEscapePutTheReminderOff)
{
    // 0 clicks the button; Escape in a dialog acts as IDCANCEL, so both have to leave the same
    // state.
    for (int key : {0, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        // SetUp runs once for both rounds, and the first leaves its reminder stored.
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");
        AddReminder("Brightvale Notes", "EN", -5);
        Start();
        HWND dialog = WaitForReminder("Reminder");
        ASSERT_NE(nullptr, dialog) << ui.LastError();
        const std::int32_t before = clock.Now();
        if (key)
            ASSERT_TRUE(ui.Key(ui.FindById(dialog, 1), key));
        else
            ASSERT_TRUE(ui.Click(ui.FindById(dialog, 2)));
        EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
        const auto left = Stored();
        ASSERT_EQ(1u, left.size());
        // The interval counts from the answer. Counted from the old due time, which lay five
        // seconds before the reminder was stored, the result would fall below before + 600.
        EXPECT_GE(left[0].DueTime(), before + kInterval);
        EXPECT_LE(left[0].DueTime(), clock.Now() + kInterval);
        EXPECT_EQ(1, left[0].PutOffCount());
        EXPECT_FALSE(Exists(recordPath));
    }
}

TEST_F(SchedulerRun, NeverRegisterRemovesTheRemindersAndRecordsK)
{
    AddReminder("Brightvale Notes", "EN", -5);
    AddReminder("Brightvale Notes Deluxe", "EN", -5);
    Start();
    HWND dialog = WaitForReminder("Reminder");
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    // One answer covers both reminders: no second dialog is answered, yet the scheduler must end
    // with nothing stored.
    ASSERT_TRUE(ui.Click(ui.FindById(dialog, 3)));
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_TRUE(Stored().empty());
    const LocalTime t = clock.ToLocal(clock.Now());
    char expected[32];
    // Two digits each for year, month, day, hour and minute, so the status is 12 characters with K
    // and its space.
    std::snprintf(expected, sizeof expected, "K %02d%02d%02d%02d%02d", t.year % 100, t.month, t.day, t.hour, t.minute);
    EXPECT_EQ(expected, Status());
    EXPECT_FALSE(Exists(recordPath));
}

TEST_F(SchedulerRun, AFrenchReminderGivesTheLanguageTwice)
{
    AddReminder("Brightvale Notes", "FR", -5, "/PRNM=Deluxe");
    Start();
    HWND dialog = WaitForReminder("Rappel");
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    Shot("french");
    EXPECT_EQ("Enregistrer maintenant", ui.TextOf(ui.FindById(dialog, 1)));
    EXPECT_EQ(nullptr, ui.FindById(dialog, 3));
    HWND picture = ui.FindChild(dialog, [&](HWND w) {
        return ui.ClassOf(w) == "Static" && (GetWindowLongA(w, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
    });
    ASSERT_NE(nullptr, picture);
    EXPECT_NE(0, Ask(picture, STM_GETIMAGE, IMAGE_BITMAP));
    ASSERT_TRUE(ui.Key(ui.FindById(dialog, 1), VK_RETURN));
    // The French dialog's extra text comes first with its own leading space, then the record's
    // language, then the command text.
    EXPECT_EQ("\"" + wizardPath + "\"/FLAGS=R  /language=FR/language=FR /PRNM=Deluxe", Recorded());
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_TRUE(Stored().empty());
}

TEST_F(SchedulerRun, ALanguageWithoutItsOwnDialogIsAskedInEnglish)
{
    AddReminder("Brightvale Notes", "PT", -5);
    Start();
    HWND dialog = WaitForReminder("Reminder");
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    ASSERT_TRUE(ui.Click(ui.FindById(dialog, 1)));
    // The fallback changes only the dialog: the record's own language still reaches the wizard,
    // once, as the English dialog adds none.
    EXPECT_EQ("\"" + wizardPath + "\"/FLAGS=R /language=PT ", Recorded());
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
}

TEST_F(SchedulerRun, TestValuesRepeatTheCheckAndEndWithANotice)
{
    SetTestValues("0 2");
    Start();
    HWND notice = ui.WaitForWindow("Rappel");
    ASSERT_NE(nullptr, notice) << ui.LastError();
    ui.Settle();
    Shot("notice");
    // The notice is a dialog that carries its message in the product name's place.
    EXPECT_EQ("Reminder Scheduler is quitting", ui.TextOf(ui.FindById(notice, 1000)));
    ASSERT_TRUE(ui.Click(ui.FindById(notice, 2)));
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));

    // "1" is too short to be read: one check, no notice.
    SetTestValues("1");
    AddReminder("Brightvale Notes", "EN", -5);
    Start();
    HWND dialog = WaitForReminder("Reminder");
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    ASSERT_TRUE(ui.Click(ui.FindById(dialog, 2)));
    bool noticeSeen = false;
    ui.WaitUntil([&] {
        // The English reminder is titled Reminder, so this title tells the notice apart from it.
        if (ui.FindTopWindow("Rappel"))
            noticeSeen = true;
        return !ui.IsRunning();
    });
    EXPECT_FALSE(noticeSeen);
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
}
