// The wizard's side of the centre's end-to-end run: the shipped wizard
// under Wine registers three buyers, one by each method that reaches the
// centre, and one of them twice by two methods (a modem call whose answer
// is lost, then the upload). centre-e2e.sh then collects what arrived.
#include "DeliveryTestSupport.h"
#include "HostFolder.h"
#include "ShippedWizardWalk.h"
#include "UiDriver.h"
#include "WizardHookClient.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// What tells the three buyers apart, with what a page must escape and what
// a CSV must quote; the accented letters are Windows-1252 bytes.
const char* const kNoteUpload = "Zo\xeb & Chlo\xe9 <i, \"upload\" \x80 5";
const char* const kNoteModem = "by modem, 'call' & <b";
const char* const kNoteMail = "saved \xabmail\xbb file; a=b, c";

const char* const kBrowserKey = "Software\\Wine\\WineBrowser";

class CentreDeliveries : public ::testing::Test {
protected:
    UiDriver ui;
    HWND wizard = nullptr;
    std::string program = UiDriver::ProgramDirectory() + "test\\BRV2.exe";
    std::string work = UiDriver::ArtifactDirectory("centre-deliveries");

    void SetUp() override
    {
        // Addresses opened through the shell (the thank-you page) reach a
        // browser that does nothing.
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kBrowserKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
            char before[1024];
            DWORD size = sizeof before;
            hadBrowsers = RegQueryValueExA(key, "Browsers", nullptr, nullptr, reinterpret_cast<BYTE*>(before), &size) ==
                          ERROR_SUCCESS;
            if (hadBrowsers)
                browsersBefore.assign(before, size);
            const char browsers[] = FW_QUIET_BROWSER;
            RegSetValueExA(key, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(browsers), sizeof browsers);
            RegCloseKey(key);
        }
        Centre::SetFault("");
        Centre::RestoreDropFile();
        Centre::ClearUploads();
    }
    void TearDown() override
    {
        WriteProfileStringA("Mail", "MAPI", "1");
        if (ui.IsRunning())
            ui.Terminate();
        // The prefix is the other tests' too: its browser setting as it was.
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kBrowserKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            if (hadBrowsers)
                RegSetValueExA(key, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(browsersBefore.data()),
                               static_cast<DWORD>(browsersBefore.size()));
            else
                RegDeleteValueA(key, "Browsers");
            RegCloseKey(key);
        }
    }
    bool hadBrowsers = false;
    std::string browsersBefore;

    HWND Visible(const char* tag) { return ShownElement(ui, wizard, tag); }

    // A fresh wizard filled in with the walk's answers and this note, on
    // the page that sends, other methods shown.
    void FillIn(const char* note)
    {
        std::string why;
        ASSERT_TRUE(StartShippedWizardAtRegister(ui, program, work, &wizard, &why)) << why;
        ui.MouseClick(Visible(";OTH"));
        ui.Settle();
        ASSERT_NE(nullptr, Visible(";MDR")) << ui.DumpTree(wizard);
        SendRemoteCommand(wizard, "TCMD", "    ", std::string(">SETFIELD NOTE ") + note + "\n");
        ui.Settle();
    }
    void Choose(const char* radio)
    {
        ASSERT_NE(nullptr, Visible(radio)) << ui.DumpTree(wizard);
        ui.MouseClick(Visible(radio));
        ui.Settle();
    }
    // Register, and wait until the wizard takes input again or ends.
    void Register(int timeoutMs)
    {
        PostMessageA(Visible("-RGS"), BM_CLICK, 0, 0);
        Sleep(500);
        ASSERT_TRUE(ui.WaitUntil([&] { return !ui.IsRunning() || (IsWindowEnabled(wizard) && !ui.FindTopWindow("Status")); },
                                 timeoutMs));
        ui.Settle();
    }
    // Register by modem and wait until the host has noted the call.
    void RegisterByModem(int calls)
    {
        Choose(";MDR");
        Register(180000);
        EXPECT_TRUE(ui.WaitUntil([&] { return CallsLogged() >= calls; }, 30000)) << "the modem call reached no host";
    }
};

TEST_F(CentreDeliveries, EachMethodDeliversAndOneRegistrationTwice)
{
    // 1. A modem call whose answer the wizard never gets: the host has the
    //    whole registration, the wizard reports failure; the buyer then
    //    sends the same registration over the Internet.
    WriteHostFile("behaviour", "garbage\n");
    FillIn(kNoteUpload);
    RegisterByModem(1);
    ASSERT_TRUE(ui.IsRunning());
    EXPECT_EQ(1, CallsLogged());
    EXPECT_NE(nullptr, Visible("-REG")) << "a failed call leaves the wizard on its page";
    EXPECT_NE(std::string::npos, ReadHostFile("store\\calls.log").find("answered=0 packets=3"))
        << ReadHostFile("store\\calls.log");
    Choose(";RIP");
    Register(60000);
    EXPECT_EQ(0u, ui.WaitForExit(15000).value_or(99)) << "after the upload the wizard ends";
    ASSERT_EQ(1u, Centre::Uploads().size());

    // 2. Another buyer by modem, answered.
    WriteHostFile("behaviour", "connect\n");
    FillIn(kNoteModem);
    RegisterByModem(2);
    ASSERT_EQ(2, CallsLogged());
    EXPECT_NE(std::string::npos, ReadHostFile("store\\calls.log").find("answered=1 packets=3"))
        << ReadHostFile("store\\calls.log");
    ui.Terminate();

    // 3. A third by e-mail with no mail system: the wizard saves the text
    //    into a file for the buyer to send; it is dropped in the centre's
    //    mail folder.
    WriteProfileStringA("Mail", "MAPI", "0");
    const std::string saved = HostFile("mail\\EMail to register.txt");
    CreateDirectoryA(HostFile("mail").c_str(), nullptr);
    FillIn(kNoteMail);
    Choose(";EMR");
    PostMessageA(Visible("-RGS"), BM_CLICK, 0, 0);
    HWND save = ui.WaitForWindow("Save As");
    ASSERT_NE(nullptr, save);
    HWND name = ui.FindById(save, 0x47C);
    HWND edit = ui.FindByClass(name, "Edit");
    ASSERT_TRUE(ui.SetText(edit ? edit : name, saved));
    ui.SendCommand(save, IDOK);
    UiDriver::MessageBoxInfo box = ui.WaitForMessageBox(wizard, 10000);
    ASSERT_NE(nullptr, box.window);
    EXPECT_EQ(0u, box.text.find("The file " + saved + " has been saved.")) << box.text;
    ui.Click(ui.FindByClass(box.window, "Button"));
    ui.Settle();
    ui.SaveScreenshot(work + "after-mail.bmp");
    ui.Terminate();
    std::ifstream in(saved, std::ios::binary);
    ASSERT_TRUE(in.good()) << saved;
}

}  // namespace
