// The real wizard under Wine, driven through its windows.
#include "ReminderKeeper.h"
#include "Files.h"
#include "UiDriver.h"
#include "WizardHookClient.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path)
{
    std::string bytes;
    fw::ReadWholeFile(path, &bytes);
    return bytes;
}
using Dump = RecordDump;

class WizardTest : public ::testing::Test {
protected:
    UiDriver ui;
    std::string work;
    std::string dumpPath;
    std::string dataFile;
    HWND wizard = nullptr;
    // The wizard's test build, which answers the record dump and remote
    // commands below.
    std::string program = UiDriver::ProgramDirectory() + "test\\BRV2.exe";

    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = UiDriver::ArtifactDirectory(std::string("wizard-") + info->name());
        dumpPath = work + "record.txt";
        DeleteFileA(dumpPath.c_str());
        // Each test starts without remembered answers.
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, sizeof windows);
        dataFile = std::string(windows) + "\\Formwell.dat";
        DeleteFileA(dataFile.c_str());
        SetEnvironmentVariableA("FW_RECORD_DUMP", dumpPath.c_str());
    }

    // Starts the wizard on a fixture script as the development script
    // testEN.dat; edit may change the script's text first.
    void StartWith(const std::string& fixture, const std::string& arguments = "",
                   const std::function<void(std::string&)>& edit = nullptr)
    {
        std::string script = ReadFile(UiDriver::ProgramDirectory() + "fixtures\\" + fixture);
        ASSERT_FALSE(script.empty()) << fixture;
        if (edit)
            edit(script);
        std::ofstream(work + "testEN.dat", std::ios::binary) << script;
        ASSERT_TRUE(ui.Start(program, arguments, work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        ASSERT_TRUE(ui.Settle());
    }

    HWND Tag(const char* tag) { return ui.FindByTag(wizard, tag); }
    bool Shown(const char* tag) { return ui.IsVisible(Tag(tag)); }

    // The page shown: the visible page window's tag.
    std::string Page()
    {
        for (const char* p : {"-P00", "-P01", "-P02", "-P03", "-WEL", "-BYB", "-PER", "-END", "-RGM", "-INT",
                              "-SAF", "-REG"})
            if (Visible(p))
                return p;
        return "none";
    }

    void Press(const char* tag)
    {
        HWND b = nullptr;
        // Several pages have a button of the tag; press the one shown.
        for (HWND w : ui.Children(wizard))
            if (ui.TagOf(w) == tag && ui.IsVisible(w))
                b = w;
        ASSERT_NE(nullptr, b) << tag << "\n" << ui.DumpTree(wizard);
        ASSERT_TRUE(ui.Click(b)) << ui.LastError();
        ui.Settle();
    }

    HWND Visible(const char* tag)
    {
        for (HWND w : ui.Children(wizard))
            if (ui.TagOf(w) == tag && ui.IsVisible(w))
                return w;
        return nullptr;
    }

    void Remote(const char* code, const char* tag, const std::string& text)
    {
        SendRemoteCommand(wizard, code, tag, text);
        ui.Settle();
    }

    RecordDump Record() { return DumpRecord(wizard, dumpPath); }

    void Shot(const std::string& name) { ui.SaveScreenshot(work + name + ".bmp"); }

    // From the first page of four_pages.dat to Done, and the end of the program.
    void FinishFourPages()
    {
        Press("-NEX");
        Press("-NEX");
        Press("-NEX");
        Press("-QTB");
        ASSERT_EQ(0u, ui.WaitForExit().value_or(99));
    }
};

}  // namespace

TEST_F(WizardTest, PagesValuesAndNavigation)
{
    StartWith("four_pages.dat");
    EXPECT_EQ("-P00", Page());
    EXPECT_EQ("Page zero", ui.TextOf(wizard));
    Shot("page0");

    // First visit: the record's value, except where the script's own is kept.
    EXPECT_EQ("Ann", ui.TextOf(Tag("FNAM")));
    EXPECT_EQ("script text", ui.TextOf(Tag("KEEP")));   // 0x200
    EXPECT_EQ("", ui.TextOf(Tag("ONLY")));              // 0x8000 without a stored registration
    EXPECT_EQ("Who are you?", ui.TextOf(Tag("-CAP")));

    ui.SetText(Tag("LNAM"), "Lee");
    Press("-NEX");
    EXPECT_EQ("-P01", Page());
    EXPECT_EQ("Page zero", ui.TextOf(wizard));   // a page titled "_" keeps the window's title
    Shot("page1");
    Dump d = Record();
    EXPECT_EQ("Ann", d["fields"]["FNAM"]);
    EXPECT_EQ("Lee", d["fields"]["LNAM"]);
    EXPECT_EQ("script text", d["fields"]["KEEP"]);
    EXPECT_EQ("", d["fields"]["ONLY"]);
    EXPECT_EQ(0u, d["fields"].count("-CAP"));   // layout elements never reach the record
    EXPECT_EQ(0u, d["fields"].count("-Lng"));
    EXPECT_EQ("Lee", d["initial"]["LNAM"]);

    // The rule: OPT1 is off, so the jump goes to page 0 ...
    Press("-JMP");
    EXPECT_EQ("-P00", Page());
    EXPECT_EQ("Lee", ui.TextOf(Tag("LNAM")));   // typed values survive the round trip
    EXPECT_EQ("Page zero", ui.TextOf(wizard));
    // ... later visits fill every element from the record.
    Press("-NEX");
    Remote("SETF", "OPT1", "1");   // a server sets the option
    Press("-JMP");
    EXPECT_EQ("-P03", Page());
    EXPECT_EQ("Page three", ui.TextOf(wizard));
    Shot("page3");

    Press("-QTB");
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
}

TEST_F(WizardTest, OffsetsAndBoundaries)
{
    StartWith("four_pages.dat");
    Press("-SKP");   // 2005: two pages on
    EXPECT_EQ("-P02", Page());
    ui.SetText(Tag("CITY"), "Oslo");
    Press("-BK2");   // 2004: two pages back
    EXPECT_EQ("-P00", Page());
    Press("-SKP");
    EXPECT_EQ("Oslo", ui.TextOf(Tag("CITY")));
    Press("-NEX");
    EXPECT_EQ("-P03", Page());
    // Next on the last page, sent by a server, does nothing and is no move.
    Remote("NSCR", "    ", "");
    EXPECT_EQ("-P03", Page());
    Remote("PSCR", "    ", "");
    EXPECT_EQ("-P02", Page());
    Press("-BAK");
    Press("-BAK");
    EXPECT_EQ("-P00", Page());
    Remote("PSCR", "    ", "");   // back on the first page does nothing
    EXPECT_EQ("-P00", Page());
    Dump d = Record();
    EXPECT_EQ("Oslo", d["fields"]["CITY"]);
}

TEST_F(WizardTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    StartWith("four_pages.dat");
    ASSERT_TRUE(ui.Focus(Tag("LNAM")));
    ui.Type("Kim");
    ui.Key(VK_RETURN);
    ui.Settle();
    EXPECT_EQ("-P01", Page());
    EXPECT_EQ("Kim", Record()["fields"]["LNAM"]);
    ASSERT_TRUE(ui.Focus(Visible("-NEX")));
    ui.Key(VK_ESCAPE);   // DEFAULTCANCELCMD 811: the cancel dialog asks
    HWND ask = nullptr;
    ASSERT_TRUE(ui.WaitUntil([&] {
        for (HWND w : ui.TopWindows())
            if (w != wizard && ui.FindById(w, 3))
                ask = w;
        return ask != nullptr;
    }));
    Shot("cancel");
    ASSERT_TRUE(ui.Click(ui.FindById(ask, 3)));   // skip registration
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
}

TEST_F(WizardTest, AnswersAreRememberedForTheNextStart)
{
    StartWith("four_pages.dat");
    ui.SetText(Tag("LNAM"), "Remembered");
    FinishFourPages();
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(dataFile.c_str()));

    StartWith("four_pages.dat");
    EXPECT_EQ("Remembered", ui.TextOf(Tag("LNAM")));
    // The data file now names this product, so 0x8000 fields load too.
    EXPECT_EQ("from the record", ui.TextOf(Tag("ONLY")));
    EXPECT_EQ("script text", ui.TextOf(Tag("KEEP")));
}

TEST_F(WizardTest, RemoteCommandsAct)
{
    StartWith("four_pages.dat");
    Remote("SETF", "LNAM", "Server");
    EXPECT_EQ("Server", ui.TextOf(Tag("LNAM")));
    Remote("HIDF", "LNAM", "");
    EXPECT_FALSE(Shown("LNAM"));
    Remote("SHOF", "LNAM", "");
    EXPECT_TRUE(Shown("LNAM"));
    Remote("TCMD", "    ", "\n>CAPTION -NEW 20 300 300 20 Added by the server\n>EDIT NEWF +0 +30 200 20 typed\n");
    EXPECT_EQ("Added by the server", ui.TextOf(Tag("-NEW")));
    EXPECT_TRUE(Shown("-NEW"));
    EXPECT_EQ("-P00", Page());
    Remote("XXXX", "LNAM", "ignored");
    Remote("GOTO", "LNAM", "ignored");
    EXPECT_EQ("Server", ui.TextOf(Tag("LNAM")));
    Remote("NSCR", "    ", "");
    EXPECT_EQ("-P01", Page());
    Dump d = Record();
    EXPECT_EQ("typed", d["fields"]["NEWF"]);   // the new element belongs to the page
    Shot("remote");
}

namespace {
struct FrameSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchFrame(HWND w, LPARAM p)
{
    auto* s = reinterpret_cast<FrameSearch*>(p);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    char name[64] = "";
    GetClassNameA(w, name, sizeof name);
    if (owner == s->process && lstrcmpA(name, "FormwellFrame") == 0) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

// The program's hidden document frame: a top window of its own class.
HWND HiddenFrame(DWORD processId)
{
    FrameSearch search{processId, nullptr};
    EnumWindows(MatchFrame, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool AllDigits(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

TEST_F(WizardTest, TheHiddenFrameIsAWholeFrameAndOpensItsAboutBox)
{
    StartWith("four_pages.dat");
    HWND frame = HiddenFrame(ui.ProcessId());
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_NE(nullptr, GetMenu(frame));
    // The bars are made once the first page is up.
    HWND status = nullptr;
    ui.WaitUntil([&] { return (status = ui.FindByClass(frame, STATUSCLASSNAMEA)) != nullptr; });
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(4, SendMessageA(status, SB_GETPARTS, 0, 0));
    EXPECT_NE(nullptr, ui.FindByClass(frame, TOOLBARCLASSNAMEA));

    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(40006, 0), 0);   // the menu's About
    HWND about = ui.WaitForWindow("About Brightvale Product Registration");
    ASSERT_NE(nullptr, about) << ui.LastError();
    const std::string memory = ui.TextOf(ui.FindById(about, 1001));
    ASSERT_GT(memory.size(), 3u) << memory;
    EXPECT_EQ(" KB", memory.substr(memory.size() - 3)) << memory;
    EXPECT_TRUE(AllDigits(memory.substr(0, memory.size() - 3))) << memory;
    // The program runs in its work directory on a lettered drive.
    const std::string disk = ui.TextOf(ui.FindById(about, 1002));
    const std::size_t tail = disk.find(" KB Free on ");
    ASSERT_NE(std::string::npos, tail) << disk;
    EXPECT_TRUE(AllDigits(disk.substr(0, tail))) << disk;
    EXPECT_EQ(std::string(1, work[0]) + ":", disk.substr(tail + 12)) << disk;
    ASSERT_TRUE(ui.Click(ui.FindById(about, IDOK)));
    ASSERT_TRUE(ui.WaitForWindowGone(about));
    EXPECT_FALSE(IsWindowVisible(frame));
    FinishFourPages();
}

TEST_F(WizardTest, TheShippedProgramAnswersNoTestHook)
{
    // The variable that once switched the hooks on makes no difference.
    SetEnvironmentVariableA("FW_TEST_HOOKS", "1");
    program = UiDriver::ProgramDirectory() + "BRV2.exe";
    StartWith("four_pages.dat");
    Remote("SETF", "LNAM", "Server");
    EXPECT_NE("Server", ui.TextOf(Tag("LNAM")));
    Remote("NSCR", "    ", "");
    EXPECT_EQ("-P00", Page());
    Record();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(dumpPath.c_str()));
    SetEnvironmentVariableA("FW_TEST_HOOKS", nullptr);
}

TEST_F(WizardTest, LanguageChangeRebuildsThePages)
{
    StartWith("four_pages.dat");
    ui.SetText(Tag("LNAM"), "Lee");
    PostMessageA(wizard, 1074, 0, 0);
    ui.Settle();
    // The built-in script's pages replace the test pages in the same window.
    ASSERT_TRUE(ui.WaitUntil([&] { return Page() == "-RGM"; })) << ui.DumpTree(wizard);
    EXPECT_EQ(nullptr, Tag("-P00"));
    EXPECT_EQ("BRIGHTVALE PRODUCT REGISTRATION", ui.TextOf(wizard));
    EXPECT_EQ("Lee", Record()["fields"]["LNAM"]);   // the answers carry over
    Shot("built-in");
}

TEST_F(WizardTest, BuiltInScriptWithoutADevelopmentScript)
{
    DeleteFileA((work + "testEN.dat").c_str());
    ASSERT_TRUE(ui.Start(program, "/language=FR /PRNM=Deluxe", work));
    wizard = ui.WaitForWindow();
    ASSERT_NE(nullptr, wizard) << ui.LastError();
    ui.Settle();
    EXPECT_EQ("-RGM", Page());   // no French script: the English pages
    EXPECT_EQ("Deluxe", Record()["headers"]["PRNM"]);
    ASSERT_TRUE(ui.SelectCombo(Visible("-RMT"), 1)) << ui.LastError();
    Press("-NEX");
    EXPECT_EQ("-PER", Page());
    Remote("PSCR", "    ", "");
    Remote("PSCR", "    ", "");
    EXPECT_EQ("-RGM", Page());
}

TEST_F(WizardTest, RemindLaterStoresAReminderAndEnds)
{
    Win32ProfileStore store;
    Win32WallClock clock;
    store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");
    StartWith("four_pages.dat");
    const std::int32_t before = clock.Now();
    Press("-RML");
    ASSERT_EQ(0u, ui.WaitForExit().value_or(99));

    std::string status;
    ASSERT_TRUE(store.ReadString("RegStatus", "TST1", &status));
    ASSERT_EQ(12u, status.size()) << status;
    EXPECT_EQ("L ", status.substr(0, 2));

    std::string block;
    ASSERT_TRUE(store.ReadBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, &block));
    ASSERT_EQ(ReminderRecord::kSize, block.size());
    ReminderRecord r(0);
    r.CopyFrom(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
    EXPECT_EQ("RMD2", r.Magic());
    EXPECT_EQ("TST1", r.ProductCode());
    EXPECT_EQ("Test Product", r.ProductName());
    EXPECT_NE(std::string::npos, r.ProgramPath().find("BRV2.exe")) << r.ProgramPath();
    EXPECT_EQ("EN", r.Language());
    EXPECT_GE(r.DueTime(), before + 20160 * 60);
    EXPECT_LE(r.DueTime(), clock.Now() + 20160 * 60);
    store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");
}

namespace {
// The cancel dialog the wizard opened, or null.
HWND CancelDialog(UiDriver& ui, HWND wizard)
{
    HWND ask = nullptr;
    ui.WaitUntil([&] {
        for (HWND w : ui.TopWindows())
            if (w != wizard && ui.FindById(w, 3))
                ask = w;
        return ask != nullptr;
    });
    return ask;
}


}  // namespace

TEST_F(WizardTest, CancelDialogOutcomes)
{
    ClearStoredStatus("TST1");
    StartWith("four_pages.dat");
    // "No": the wizard stays where it was.
    Press("-CAN");
    HWND ask = CancelDialog(ui, wizard);
    ASSERT_NE(nullptr, ask);
    EXPECT_EQ("Are you sure you want to skip registration?", ui.TextOf(ui.FindByText(ask, "Are you sure you want to skip registration?")));
    // The "BMP_" static gives way to the picture it names, in its place.
    HWND placeholder = ui.FindById(ask, 1200);
    HWND picture = ui.FindById(ask, 333);
    ASSERT_NE(nullptr, placeholder);
    ASSERT_NE(nullptr, picture);
    EXPECT_FALSE(ui.IsVisible(placeholder));
    EXPECT_TRUE(ui.IsVisible(picture));
    EXPECT_FALSE(ui.IsEnabled(picture));
    EXPECT_EQ("BMap", ui.TextOf(picture));
    EXPECT_EQ(picture, GetWindow(placeholder, GW_HWNDNEXT));
    RECT placeholderRect, pictureRect;
    GetWindowRect(placeholder, &placeholderRect);
    GetWindowRect(picture, &pictureRect);
    EXPECT_TRUE(EqualRect(&placeholderRect, &pictureRect));
    ASSERT_TRUE(ui.Click(ui.FindById(ask, 1)));
    ASSERT_TRUE(ui.WaitForWindowGone(ask));
    EXPECT_TRUE(ui.IsRunning());
    EXPECT_EQ("-P00", Page());
    EXPECT_EQ("", StoredStatus("TST1"));

    // Escape on the dialog answers like "No" (its result is 1, the same as
    // OK): the wizard stays and nothing is recorded.
    Press("-CAN");
    ask = CancelDialog(ui, wizard);
    ASSERT_NE(nullptr, ask);
    ui.SendCommand(ask, IDCANCEL);
    ASSERT_TRUE(ui.WaitForWindowGone(ask));
    EXPECT_TRUE(ui.IsRunning());
    EXPECT_EQ("", StoredStatus("TST1"));

    // "Yes": the wizard ends and the product is marked never to register.
    Press("-CAN");
    ask = CancelDialog(ui, wizard);
    ASSERT_NE(nullptr, ask);
    ASSERT_TRUE(ui.Click(ui.FindById(ask, 3)));
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    std::string status = StoredStatus("TST1");
    ASSERT_EQ(12u, status.size()) << status;
    EXPECT_EQ("N ", status.substr(0, 2));
    ClearStoredStatus("TST1");
}

TEST_F(WizardTest, TheCancelDialogFollowsTheLanguageUnlessTheScriptNamesOne)
{
    struct Case {
        const char* remindId;   // the script's line, or none
        int remindButton;       // 4 only in the form with the reminder
        const char* stayText;
    } cases[] = {
        {"", 4, "Non"},                          // 2100 at the French offset: 2300
        {">REMINDID 2102\n", 0, "Register Now"},   // the script's own, in every language
    };
    for (const Case& c : cases) {
        std::string script = ReadFile(UiDriver::ProgramDirectory() + "fixtures\\four_pages.dat");
        script.insert(script.find(">PAGE"), c.remindId);
        // A development script of the language keeps the language in effect.
        std::ofstream(work + "testFR.dat", std::ios::binary) << script;
        ASSERT_TRUE(ui.Start(program, "/language=FR", work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        ui.Settle();
        Press("-CAN");
        HWND ask = CancelDialog(ui, wizard);
        ASSERT_NE(nullptr, ask) << c.remindId;
        EXPECT_EQ(c.remindButton != 0, ui.FindById(ask, 4) != nullptr) << c.remindId;
        EXPECT_EQ(c.stayText, ui.TextOf(ui.FindById(ask, 1))) << c.remindId;
        ASSERT_TRUE(ui.Click(ui.FindById(ask, 1)));
        ASSERT_TRUE(ui.WaitForWindowGone(ask));
        FinishFourPages();
    }
    DeleteFileA((work + "testFR.dat").c_str());
}

TEST_F(WizardTest, AnswersSurviveACancelAndARestart)
{
    StartWith("four_pages.dat");
    Press("-SKP");
    ui.SetText(Tag("CITY"), "Bergen");
    ui.Key(Tag("CITY"), VK_ESCAPE);
    HWND ask = CancelDialog(ui, wizard);
    ASSERT_NE(nullptr, ask);
    ui.Click(ui.FindById(ask, 3));
    ASSERT_EQ(0u, ui.WaitForExit().value_or(99));

    StartWith("four_pages.dat");
    Press("-SKP");
    EXPECT_EQ("Bergen", ui.TextOf(Tag("CITY")));
    ClearStoredStatus("TST1");
}

TEST_F(WizardTest, WithoutTheDataFileNothingIsRememberedOrWritten)
{
    auto noDataFile = [](std::string& s) {
        s.replace(s.find("580 480 0 TEST"), 14, "580 480 0x200 TEST");
    };
    StartWith("four_pages.dat", "", noDataFile);
    ui.SetText(Tag("LNAM"), "Forgotten");
    FinishFourPages();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(dataFile.c_str()));
    StartWith("four_pages.dat", "", noDataFile);
    EXPECT_NE("Server", ui.TextOf(Tag("LNAM")));
}

TEST_F(WizardTest, AReadOnlyDataFileIsReadAndLeftAlone)
{
    StartWith("four_pages.dat");
    ui.SetText(Tag("LNAM"), "Kept");
    FinishFourPages();
    const std::string before = ReadFile(dataFile);
    ASSERT_FALSE(before.empty());
    SetFileAttributesA(dataFile.c_str(), FILE_ATTRIBUTE_READONLY);

    StartWith("four_pages.dat");
    EXPECT_EQ("Kept", ui.TextOf(Tag("LNAM")));
    ui.SetText(Tag("LNAM"), "Changed");
    FinishFourPages();
    EXPECT_EQ(before, ReadFile(dataFile));
    SetFileAttributesA(dataFile.c_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace {
using Box = UiDriver::MessageBoxInfo;

// The message box the program shows beside the wizard, or none.
Box MessageBoxOf(UiDriver& ui, HWND wizard)
{
    return ui.WaitForMessageBox(wizard, 1500);
}
}  // namespace

TEST_F(WizardTest, AFormPageRefusesEachBadEntryAndCollectsTheRecord)
{
    StartWith("form_page.dat");
    Shot("form");
    struct Step {
        const char* fix;      // the element set right after the message
        const char* value;
        const char* text;     // the message the step before it raised
        const char* caption;
    } steps[] = {
        {"DOBM", "07", "The selected field should look like 00", "Required"},
        {"FNAM", "Ann", "The selected field must be filled in", "Required"},
        {"STAT", "CA", "A selection must be made from the State list", "Required"},
        {"ZIPC", "123", "The selected field must be filled in", "Required"},
        {"ZIPC", "12345", "The selected field must have a length of at least 4", "Minimum Length"},
        {"EMAL", "ann@example", "The selected field must be filled in", "Required"},
        {"EMAL", "ann@example.com", "A valid E-Mail address is required", "Required"},
    };
    for (const Step& s : steps) {
        Press("-NEX");
        Box box = MessageBoxOf(ui, wizard);
        ASSERT_NE(nullptr, box.window) << "no message before fixing " << s.fix;
        EXPECT_EQ(s.text, box.text) << s.fix;
        EXPECT_EQ(s.caption, box.caption) << s.fix;
        EXPECT_TRUE(box.topmost) << s.fix;
        ui.Click(ui.FindByClass(box.window, "Button"));
        ASSERT_TRUE(ui.WaitForWindowGone(box.window));
        ui.Settle();
        EXPECT_EQ("-PER", Page()) << s.fix;
        if (std::string(s.fix) == "STAT")
            ASSERT_TRUE(ui.SelectComboItem(Tag("STAT"), s.value)) << ui.LastError();
        else
            ui.SetText(Tag(s.fix), s.value);
        ui.Settle();
    }
    Press("-NEX");
    EXPECT_EQ(nullptr, MessageBoxOf(ui, wizard).window);
    EXPECT_EQ("-END", Page());

    Dump d = Record();
    EXPECT_EQ("07", d["fields"]["DOBM"]);
    EXPECT_EQ("Ann", d["fields"]["FNAM"]);
    EXPECT_EQ("CA", d["fields"]["STAT"]);
    EXPECT_EQ("12345", d["fields"]["ZIPC"]);
    EXPECT_EQ("ann@example.com", d["fields"]["EMAL"]);
    EXPECT_EQ("Male", d["fields"]["SEXX"]);            // the preselected member of the group
    EXPECT_EQ("0/Day/Year", d["fields"]["PRDT"]);       // an untouched date field
    EXPECT_EQ("", d["fields"]["VAGE"]);                 // unchecked, check-style value
    EXPECT_EQ("", d["alternate"]["VAGE"]);
    ASSERT_EQ(1u, d["alternate"].count("VAGE"));
    EXPECT_EQ("Tell me about offers", d["fields"]["NOFY"]);   // cleared, no 0x2: still its caption
    EXPECT_EQ("1", d["alternate"]["NOFY"]);
    EXPECT_EQ(0u, d["fields"].count("-S01"));
}

namespace {
// What the shipped script's pages show in the window title.
std::string Title(UiDriver& ui, HWND wizard)
{
    return ui.TextOf(wizard);
}
}  // namespace

// The built-in English wizard walked from the method page to the
// registration page with good answers; every data page first refuses an
// empty required field.
TEST_F(WizardTest, TheShippedWizardCanBeFilledIn)
{
    // Web addresses opened through the shell reach a browser that only
    // writes down what it was asked to open.
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) == ERROR_SUCCESS) {
        const char browsers[] = FW_RECORD_BROWSER;
        RegSetValueExA(key, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(browsers), sizeof browsers);
        RegCloseKey(key);
    }
    const std::string browserLog = std::string("Z:") + FW_BROWSER_LOG;
    DeleteFileA(browserLog.c_str());
    DeleteFileA((work + "testEN.dat").c_str());
    ASSERT_TRUE(ui.Start(program, "", work)) << ui.LastError();
    wizard = ui.WaitForWindow();
    ASSERT_NE(nullptr, wizard) << ui.LastError();
    ui.Settle();
    EXPECT_EQ("-RGM", Page());
    EXPECT_EQ("BRIGHTVALE PRODUCT REGISTRATION", Title(ui, wizard));
    Shot("shipped-0-method");

    // The web method goes one page on, to the web registration page, and
    // opens the web registration address in the browser.
    Press("-NEX");
    EXPECT_EQ("-INT", Page());
    EXPECT_TRUE(ui.WaitUntil([&] { return ReadFile(browserLog).find(FW_WEB_ADDRESS) != std::string::npos; }))
        << "browser was asked for: " << ReadFile(browserLog);
    Shot("shipped-1-web");
    Press("-OTM");   // a different method
    EXPECT_EQ("-PER", Page());
    Press("-BAK");   // back past the web page
    EXPECT_EQ("-RGM", Page());

    // Another method skips the web page and opens no browser.
    DeleteFileA(browserLog.c_str());
    ASSERT_TRUE(ui.SelectCombo(Visible("-RMT"), 1)) << ui.LastError();
    Press("-NEX");
    ASSERT_EQ("-PER", Page());
    Shot("shipped-2-personal");

    auto expectMessage = [&](const char* text) {
        Press("-NEX");
        Box box = MessageBoxOf(ui, wizard);
        ASSERT_NE(nullptr, box.window) << "expected: " << text;
        EXPECT_EQ(text, box.text);
        ui.Click(ui.FindByClass(box.window, "Button"));
        ASSERT_TRUE(ui.WaitForWindowGone(box.window));
        ui.Settle();
    };
    expectMessage("The selected field must be filled in");
    EXPECT_EQ("-PER", Page());

    for (auto [tag, value] : std::vector<std::pair<const char*, const char*>>{
             {"FNAM", "Ann"}, {"LNAM", "Lee"}, {"ADD1", "1 Main Street"}, {"CITY", "Springfield"},
             {"ZIPC", "12345"}, {"PHON", "555 123 4567"}, {"EMAL", "ann.lee@example.com"}, {"DOBM", "07"},
             {"DOBY", "1970"}})
        ASSERT_TRUE(ui.SetText(Tag(tag), value)) << tag;
    ASSERT_TRUE(ui.SelectComboItem(Tag("STAT"), "CA")) << ui.LastError();
    ASSERT_TRUE(ui.SelectComboItem(Tag("CTRY"), "USA")) << ui.LastError();
    ui.MouseClick(Tag("-S02"));
    ui.MouseClick(Tag("VAGE"));
    ui.Settle();
    Shot("shipped-2-personal-filled");
    Press("-NEX");
    Box stray = MessageBoxOf(ui, wizard);
    ASSERT_EQ(nullptr, stray.window) << stray.text;
    ASSERT_EQ("-SAF", Page());
    Shot("shipped-3-product");

    expectMessage("A selection must be made from the Product list");
    ASSERT_TRUE(ui.SelectCombo(Tag("WHPR"), 3)) << ui.LastError();
    Remote("SETF", "PRDT", "3/5/2001");   // the three date popups through the record
    ui.MouseClick(Tag("CI02"));
    ui.Settle();
    Press("-NEX");
    stray = MessageBoxOf(ui, wizard);
    ASSERT_EQ(nullptr, stray.window) << stray.text;
    ASSERT_EQ("-PER", Page());
    Shot("shipped-4-about-you");

    ui.SetText(Tag("AGE1"), "1x");
    expectMessage("The selected field must contain only numbers.");
    ui.SetText(Tag("AGE1"), "12");
    ui.SetText(Tag("NSPY"), "3");
    Press("-NEX");
    stray = MessageBoxOf(ui, wizard);
    ASSERT_EQ(nullptr, stray.window) << stray.text;
    ASSERT_EQ("-REG", Page());
    Shot("shipped-5-register");

    Dump d = Record();
    EXPECT_EQ("Ann", d["fields"]["FNAM"]);
    EXPECT_EQ("CA", d["fields"]["STAT"]);
    EXPECT_EQ("Female", d["fields"]["SEXX"]);
    EXPECT_EQ("3/5/2001", d["fields"]["PRDT"]);
    EXPECT_EQ("1", d["alternate"]["CI02"]);
    EXPECT_EQ("", d["alternate"]["CI01"]);
    EXPECT_EQ("BRV2", d["headers"]["PROD"]);
    EXPECT_EQ("BRVL", d["headers"]["MFGR"]);

    Remote("NSCR", "    ", "");   // the thank-you page, as after a registration
    EXPECT_EQ("-BYB", Page());
    Shot("shipped-6-thanks");
    Press("-QTB");
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    EXPECT_EQ("", ReadFile(browserLog));   // only the web method opened it
}
