// Register in the real wizard under Wine, driven through its windows, with
// the registration arriving at the local registration centre (or at the
// recording mail system).
#include "DeliveryTestSupport.h"
#include "UiDriver.h"
#include "ShippedWizardWalk.h"
#include "WizardHookClient.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {


void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

const char* const kOverrides = "Software\\Wine\\AppDefaults\\BRV2.exe\\DllOverrides";

class Register : public ::testing::Test {
protected:
    UiDriver ui;
    std::string work;
    std::string browserLog = std::string("Z:") + FW_BROWSER_LOG;
    std::string mapiRecord;
    HWND wizard = nullptr;
    std::string program = UiDriver::ProgramDirectory() + "test\\BRV2.exe";

    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = UiDriver::ArtifactDirectory(std::string("register-") + info->name());
        ForgetRememberedAnswers();
        Centre::SetFault("");
        Centre::RestoreDropFile();
        Centre::ClearUploads();
        ClearStoredStatus("TST2");
        ClearStoredStatus("BRV2");
        // Addresses opened through the shell reach a browser that only
        // writes them down; the mail system is the recording stand-in.
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) == ERROR_SUCCESS) {
            const char browsers[] = FW_RECORD_BROWSER;
            RegSetValueExA(key, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(browsers), sizeof browsers);
            RegCloseKey(key);
        }
        DeleteFileA(browserLog.c_str());
        mapiRecord = work + "mapi-record.txt";
        DeleteFileA(mapiRecord.c_str());
        SetEnvironmentVariableA("FW_MAPI_RECORD", mapiRecord.c_str());
        SetEnvironmentVariableA("FW_MAPI_RESULT", "0");
        WriteProfileStringA("Mail", "MAPI", "1");
        // The wizard loads the stand-in beside it rather than Wine's own.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kOverrides, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
            const char order[] = "native,builtin";
            RegSetValueExA(key, "mapi32", 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
            RegCloseKey(key);
        }
    }
    void TearDown() override
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kOverrides, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, "mapi32");
            RegCloseKey(key);
        }
        Centre::SetFault("");
        Centre::RestoreDropFile();
    }

    // The one-page fixture with the centre's addresses.
    // extraFields: script lines that add fields before the page's own.
    void StartFixture(const std::string& mailSetting = "Y", const std::string& extraFields = "")
    {
        std::string script = ReadWholeFile(UiDriver::ProgramDirectory() + "fixtures\\register_page.dat");
        ASSERT_FALSE(script.empty());
        Replace(script, "MAILSETTING", mailSetting);
        Replace(script, "EXTRAFIELDS", extraFields);
        Replace(script, "DROPLOCATION", Centre::DropUrl());
        Replace(script, "THANKYOU", FW_THANKYOU_URL);
        std::ofstream(work + "testEN.dat", std::ios::binary) << script;
        ASSERT_TRUE(ui.Start(program, "", work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        ui.Settle();
        ui.SetText(ui.FindByTag(wizard, "FNAM"), "Ann");
        ui.SetText(ui.FindByTag(wizard, "LNAM"), "Lee");
    }

    HWND Visible(const char* tag) { return ShownElement(ui, wizard, tag); }

    void Choose(const char* radio)
    {
        ASSERT_NE(nullptr, Visible(radio)) << ui.DumpTree(wizard);
        ui.MouseClick(Visible(radio));
        ui.Settle();
    }

    // Presses Register and answers what comes up: each message box's text
    // is kept and the box closed, until the attempt is over.
    std::vector<std::string> PressRegister(int timeoutMs = 30000)
    {
        std::vector<std::string> boxes;
        HWND button = Visible("-RGS");
        EXPECT_NE(nullptr, button);
        PostMessageA(button, BM_CLICK, 0, 0);
        const DWORD end = GetTickCount() + timeoutMs;
        Sleep(200);
        while (GetTickCount() < end && ui.IsRunning()) {
            // A message box: a dialog with the box's text control.
            HWND box = nullptr;
            for (HWND w : ui.TopWindows())
                if (ui.ClassOf(w) == "#32770" && ui.FindById(w, 0xFFFF))
                    box = w;
            if (box) {
                boxes.push_back(ui.TextOf(ui.FindById(box, 0xFFFF)));
                ui.Click(ui.FindByClass(box, "Button"));
                ui.WaitForWindowGone(box);
                continue;
            }
            // Over when the wizard takes input again and no status window is left.
            if (IsWindowEnabled(wizard) && !ui.FindTopWindow("Status"))
                break;
            Sleep(50);
        }
        ui.Settle();
        return boxes;
    }

    std::string Page()
    {
        for (const char* p : {"-REG", "-DON", "-RGM", "-PER", "-SAF", "-BYB"})
            if (Visible(p))
                return p;
        return "none";
    }
};

const char* const kFixtureText =
    ">BeginFields\nMFGR:TSTM\nPROD:TST2\nFNAM:Ann\nLNAM:Lee\nEMAL:none given\n>EndFields\n";
}  // namespace

TEST_F(Register, EachInternetFaultFailsOnThePageAndTheNextAttemptWorks)
{
    // Enough fields that the registration takes more than one 2048-byte chunk.
    std::string extra, extraLines;
    for (int i = 10; i < 40; ++i) {
        const std::string tag = "X0" + std::to_string(i);
        const std::string value = std::string(90, static_cast<char>('a' + i % 26));
        extra += ">SETFIELD " + tag.substr(0, 4) + " " + value + "\n";
        extraLines += tag.substr(0, 4) + ":" + value + "\n";
    }
    const std::string expected = std::string(">BeginFields\nMFGR:TSTM\nPROD:TST2\n") + extraLines +
                                 "FNAM:Ann\nLNAM:Lee\nEMAL:none given\n>EndFields\n";
    ASSERT_GT(expected.size(), 2048u);
    StartFixture("Y", extra);
    Choose(";RIP");
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* box;   // the message box it ends with, or null
    } cases[] = {
        {"FTP server down", [] { Centre::SetFault("ftp-down"); }, nullptr},
        {"anonymous write refused", [] { Centre::SetFault("readonly"); }, "550"},
        {"connection reset mid-upload", [] { Centre::SetFault("reset 40"); }, ""},
        {"reset after the first chunk", [] { Centre::SetFault("reset 2048"); }, ""},
        {"drop file missing", [] { Centre::RemoveDropFile(); }, nullptr},
        {"drop file without a slash", [] { Centre::WriteDropFile("127.0.0.1\r\n"); }, nullptr},
        {"host too long", [] { Centre::WriteDropFile(std::string(200, 'h') + "/drop/\r\n"); }, nullptr},
        {"web server down", [] { Centre::SetFault("http-down"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Centre::ClearUploads();
        c.fault();
        const std::vector<std::string> boxes = PressRegister();
        if (c.box) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(0u, boxes[0].find(c.box)) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes[0];
        }
        EXPECT_EQ("-REG", Page());
        EXPECT_EQ("F", StoredStatus("TST2").substr(0, 1));
        EXPECT_EQ("Ann", ui.TextOf(ui.FindByTag(wizard, "FNAM"))) << "nothing typed is lost";
        for (const std::string& name : Centre::Uploads())
            EXPECT_NE(expected, Centre::Upload(name)) << "a failure must not deliver";
        Centre::SetFault("");
        Centre::RestoreDropFile();
    }

    // Cancel in the status window while the drop location is being fetched.
    Centre::ClearUploads();
    Centre::SetFault("slow-drop 2");
    PostMessageA(Visible("-RGS"), BM_CLICK, 0, 0);
    HWND status = ui.WaitForWindow("Status");
    ASSERT_NE(nullptr, status);
    PostMessageA(status, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(ui.WaitForWindowGone(status, 15000));
    ui.Settle();
    EXPECT_EQ("-REG", Page());
    EXPECT_EQ("F", StoredStatus("TST2").substr(0, 1));
    EXPECT_TRUE(Centre::Uploads().empty());
    Centre::SetFault("");

    // Cancel while "Sending File" is shown, before the data goes.
    PostMessageA(Visible("-RGS"), BM_CLICK, 0, 0);
    status = ui.WaitForWindow("Status");
    ASSERT_NE(nullptr, status);
    ASSERT_TRUE(ui.WaitUntil([&] { return ui.TextOf(ui.FindById(status, 2012)) == "Sending File"; }, 15000));
    PostMessageA(status, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(ui.WaitForWindowGone(status, 15000));
    ui.Settle();
    EXPECT_EQ("-REG", Page());
    EXPECT_EQ("F", StoredStatus("TST2").substr(0, 1));
    EXPECT_TRUE(Centre::Uploads().empty());

    // With the fault gone, the same page registers.
    EXPECT_TRUE(PressRegister().empty());
    ASSERT_EQ(1u, Centre::Uploads().size());
    EXPECT_EQ(expected, Centre::Upload(Centre::Uploads()[0]));
    EXPECT_EQ("T", StoredStatus("TST2").substr(0, 1));
    EXPECT_EQ(0u, ui.WaitForExit(10000).value_or(99)) << "the thank-you page ends the wizard";
    EXPECT_TRUE(ui.WaitUntil([&] { return ReadWholeFile(browserLog).find(FW_THANKYOU_URL) != std::string::npos; }))
        << ReadWholeFile(browserLog);
}

TEST_F(Register, EmailResultsAndTheSavedFile)
{
    const std::string notSent =
        "Your registration was not sent, please try again or choose a different registration method.";
    StartFixture();
    Choose(";EMR");
    SetEnvironmentVariableA("FW_MAPI_RESULT", "1");   // the user cancelled in the mail program
    // The program's environment was fixed when it started: restart for each result.
    ui.Terminate();

    struct Case {
        const char* result;
        std::vector<std::string> boxes;
        const char* status;
        const char* page;
    } cases[] = {
        {"1", {notSent}, "F", "-REG"},
        {"2", {"Send Mail failed to send message.", notSent}, "F", "-REG"},
        {"0", {}, "E", "-DON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        SetEnvironmentVariableA("FW_MAPI_RESULT", c.result);
        DeleteFileA(mapiRecord.c_str());
        StartFixture();
        Choose(";EMR");
        EXPECT_EQ(c.boxes, PressRegister());
        EXPECT_EQ(c.status, StoredStatus("TST2").substr(0, 1));
        EXPECT_EQ(c.page, Page());
        const std::string record = ReadWholeFile(mapiRecord);
        EXPECT_NE(std::string::npos, record.find("subject=Lee TST2 Registration\n")) << record;
        EXPECT_NE(std::string::npos, record.find("originator=Lee\n")) << record;
        EXPECT_NE(std::string::npos, record.find("to class=1 name=SMTP:" FW_REG_MAILBOX " address=SMTP:"
                                                 FW_REG_MAILBOX "\n"))
            << record;
        EXPECT_NE(std::string::npos, record.find(std::string("body<<\n") + kFixtureText + ">>")) << record;
        ui.Terminate();
    }

    // SETMAIL N: the text goes into a file the user names in the Save dialog.
    const std::string saved = work + "saved-registration.txt";
    DeleteFileA(saved.c_str());
    DeleteFileA(mapiRecord.c_str());
    StartFixture("N");
    Choose(";EMR");
    PostMessageA(Visible("-RGS"), BM_CLICK, 0, 0);
    HWND save = ui.WaitForWindow("Save As");
    ASSERT_NE(nullptr, save);
    HWND name = ui.FindById(save, 0x47C);
    ASSERT_NE(nullptr, name) << ui.DumpTree(save);
    HWND edit = ui.FindByClass(name, "Edit");
    ASSERT_TRUE(ui.SetText(edit ? edit : name, saved));
    ui.SendCommand(save, IDOK);
    UiDriver::MessageBoxInfo box = ui.WaitForMessageBox(wizard, 5000);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(0u, box.text.find("The file " + saved + " has been saved.")) << box.text;
    ui.Click(ui.FindByClass(box.window, "Button"));
    ui.Settle();
    EXPECT_EQ(0u, ReadWholeFile(saved).find("Please do not edit this file. \r\n")) << ReadWholeFile(saved);
    EXPECT_NE(std::string::npos, ReadWholeFile(saved).find("\r\n>BeginFields\r\nMFGR:TSTM\r\n"));
    EXPECT_EQ("E", StoredStatus("TST2").substr(0, 1));
    EXPECT_TRUE(ReadWholeFile(mapiRecord).empty());

    // No mail system (WIN.INI): the file is saved without the notice.
    ui.Terminate();
    ClearStoredStatus("TST2");
    DeleteFileA(saved.c_str());
    WriteProfileStringA("Mail", "MAPI", "0");
    StartFixture("Y");
    Choose(";EMR");
    PostMessageA(Visible("-RGS"), BM_CLICK, 0, 0);
    save = ui.WaitForWindow("Save As");
    ASSERT_NE(nullptr, save);
    edit = ui.FindByClass(ui.FindById(save, 0x47C), "Edit");
    ASSERT_TRUE(ui.SetText(edit ? edit : ui.FindById(save, 0x47C), saved));
    ui.SendCommand(save, IDOK);
    box = ui.WaitForMessageBox(wizard, 5000);
    ASSERT_NE(nullptr, box.window);
    ui.Click(ui.FindByClass(box.window, "Button"));
    ui.Settle();
    EXPECT_EQ("\r\n>BeginFields\r\nMFGR:TSTM\r\nPROD:TST2\r\nFNAM:Ann\r\nLNAM:Lee\r\nEMAL:none given\r\n>EndFields\r\n",
              ReadWholeFile(saved));
    EXPECT_EQ("E", StoredStatus("TST2").substr(0, 1));
    EXPECT_TRUE(ReadWholeFile(mapiRecord).empty());
    WriteProfileStringA("Mail", "MAPI", "1");

    // Cancelling the Save dialog sends nothing and says so by status.
    ui.Terminate();
    ClearStoredStatus("TST2");
    StartFixture("N");
    Choose(";EMR");
    PostMessageA(Visible("-RGS"), BM_CLICK, 0, 0);
    save = ui.WaitForWindow("Save As");
    ASSERT_NE(nullptr, save);
    ui.SendCommand(save, IDCANCEL);
    ASSERT_TRUE(ui.WaitForWindowGone(save));
    ui.Settle();
    EXPECT_EQ(nullptr, ui.WaitForMessageBox(wizard, 500).window);
    EXPECT_EQ("F", StoredStatus("TST2").substr(0, 1));
    EXPECT_EQ("-REG", Page());
}

TEST_F(Register, TheWebMethodSendsNothing)
{
    StartFixture();
    Choose(";WEB");
    EXPECT_TRUE(PressRegister().empty());
    EXPECT_EQ("F", StoredStatus("TST2").substr(0, 1));
    EXPECT_EQ("-REG", Page()) << "no success page";
    EXPECT_TRUE(Centre::Uploads().empty());
    EXPECT_TRUE(ReadWholeFile(mapiRecord).empty());
}

namespace {
bool Exported(const std::string& tag)
{
    return !(tag[0] == ';' || tag[0] == '_' || (tag[0] >= 'a' && tag[0] <= 'z') || tag[0] == '-');
}
}  // namespace

TEST_F(Register, TheShippedWizardRegistersByInternet)
{
    const std::string dump = work + "record.txt";
    SetEnvironmentVariableA("FW_RECORD_DUMP", dump.c_str());
    DeleteFileA((work + "testEN.dat").c_str());
    ASSERT_TRUE(ui.Start(program, "", work)) << ui.LastError();
    wizard = ui.WaitForWindow();
    ASSERT_NE(nullptr, wizard) << ui.LastError();
    std::string why;
    ASSERT_TRUE(WalkShippedWizardToRegister(ui, wizard, &why)) << why;
    ui.MouseClick(ui.FindByTag(wizard, ";OTH"));
    ui.Settle();
    Choose(";RIP");
    ui.SaveScreenshot(work + "register-page.bmp");
    const RecordDump record = DumpRecord(wizard, dump);
    // Register collects this page too: the country dialer's lists report
    // the number list's text under CtMn.
    const std::string dialerNumber = ui.TextOf(ui.FindById(ui.FindByTag(wizard, "_CAL"), 3));

    EXPECT_TRUE(PressRegister().empty());
    EXPECT_EQ(0u, ui.WaitForExit(10000).value_or(99));
    EXPECT_EQ("T", StoredStatus("BRV2").substr(0, 1));
    EXPECT_TRUE(ui.WaitUntil([&] { return ReadWholeFile(browserLog).find(FW_THANKYOU_URL) != std::string::npos; }));

    // One file, PROD and ten digits of the local time.
    ASSERT_EQ(1u, Centre::Uploads().size());
    const std::string name = Centre::Uploads()[0];
    EXPECT_EQ(18u, name.size()) << name;
    EXPECT_EQ(0u, name.find("BRV2")) << name;
    EXPECT_EQ(std::string::npos, name.substr(4, 10).find_first_not_of("0123456789")) << name;
    EXPECT_EQ(".reg", name.substr(14)) << name;

    // Its bytes: the markers, header lines first, then the fields with the
    // alternate values merged and the blank values applied; nothing of the
    // wizard's own.
    std::map<std::string, std::string> expected;
    for (const auto& [tag, value] : record.at("headers"))
        if (Exported(tag))
            expected[tag] = value;
    std::map<std::string, std::string> fields = record.at("fields");
    for (const auto& [tag, value] : record.count("alternate") ? record.at("alternate") : fields)
        fields[tag] = value;
    if (record.count("blank"))
        for (const auto& [tag, value] : record.at("blank"))
            if (fields.count(tag) && fields[tag].empty())
                fields[tag] = value;
    for (const auto& [tag, value] : fields)
        if (Exported(tag))
            expected[tag] = value;
    expected["CtMn"] = dialerNumber;

    const std::string text = Centre::Upload(name);
    ASSERT_EQ(0u, text.find(">BeginFields\n")) << text;
    ASSERT_GE(text.size(), 11u);
    EXPECT_EQ(">EndFields\n", text.substr(text.size() - 11)) << text;
    std::istringstream lines(text.substr(13, text.size() - 24));
    std::map<std::string, std::string> got;
    std::string line;
    bool inFields = false;
    while (std::getline(lines, line)) {
        ASSERT_GE(line.size(), 5u) << line;
        ASSERT_EQ(':', line[4]) << line;
        const std::string tag = line.substr(0, 4);
        EXPECT_TRUE(Exported(tag)) << line;
        const bool header = record.at("headers").count(tag) != 0;
        if (!header)
            inFields = true;
        EXPECT_FALSE(header && inFields) << "header after a field: " << line;
        EXPECT_EQ(0u, got.count(tag)) << "twice: " << line;
        got[tag] = line.substr(5);
    }
    EXPECT_EQ(expected, got);
    EXPECT_EQ("Ann", got["FNAM"]);
    EXPECT_EQ("Lee", got["LNAM"]);
    EXPECT_EQ("ann.lee@example.com", got["EMAL"]);
    EXPECT_EQ("CA", got["STAT"]);
    EXPECT_EQ("1", got["CI02"]);
    EXPECT_EQ("BRV2", got["PROD"]);
}
