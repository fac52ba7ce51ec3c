// The shipped wizard registered by modem under Wine: filled in once, the
// modem method chosen, then Register pressed again and again while the
// registration host (the prefix's COM1, through the built-in line) meets
// each call with another behaviour and answer, both read at each call.
#include "HostFolder.h"
#include "UiDriver.h"
#include "ShippedWizardWalk.h"
#include "WizardHookClient.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kStatusText = 2012;

std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += "[" + t + "] ";
    return all;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts)
        if (t.find(text) != std::string::npos)
            return true;
    return false;
}

class ShippedWizardByModem : public ::testing::Test {
protected:
    UiDriver ui;
    HWND wizard = nullptr;
    std::string program = UiDriver::ProgramDirectory() + "test\\BRV2.exe";

    // The shown one of the elements with the tag.
    HWND Visible(const char* tag) { return ShownElement(ui, wizard, tag); }
    void Press(const char* tag)
    {
        ASSERT_TRUE(ui.Click(Visible(tag))) << tag << ": " << ui.LastError();
        ui.Settle();
    }
    // Fills the shipped pages in and stops on the page that sends.
    void FillIn(const std::string& work)
    {
        std::string why;
        ASSERT_TRUE(StartShippedWizardAtRegister(ui, program, work, &wizard, &why)) << why;
        // The modem method.
        ui.MouseClick(Visible(";OTH"));
        ui.Settle();
        ui.MouseClick(Visible(";MDR"));
        ui.Settle();
        ASSERT_NE(nullptr, Visible("-REG"));
    }

    struct Attempt {
        std::vector<std::string> shown;   // the status line's texts, in order
        std::string status;               // the registration status stored after it
    };
    // Presses Register and follows the status dialog until it goes; Cancel
    // is pressed once the status line shows cancelOn (when given). Ends
    // when the wizard takes input again.
    Attempt Register(const char* cancelOn = nullptr)
    {
        Attempt a;
        ClearStoredStatus("BRV2");
        ui.Click(Visible("-RGS"));
        HWND status = ui.WaitForWindow("Status", "", 20000);
        HWND line = status ? GetDlgItem(status, kStatusText) : nullptr;
        bool cancelled = false;
        const DWORD start = GetTickCount();
        // The dialog is hidden at once after a failed exchange, and lives on
        // through the hang-up: its line is read while it exists.
        while (status && IsWindow(status) && GetTickCount() - start < 240000) {
            // Read from the window manager's copy: the wizard does not
            // answer messages while it hangs up or waits out a message.
            char buffer[256] = "";
            GetWindowTextA(line, buffer, sizeof buffer);
            const std::string text = buffer;
            if (!text.empty() && (a.shown.empty() || a.shown.back() != text))
                a.shown.push_back(text);
            if (cancelOn && !cancelled && text.find(cancelOn) != std::string::npos) {
                PostMessageA(status, WM_COMMAND, IDCANCEL, 0);
                cancelled = true;
            }
            Sleep(25);
        }
        ui.WaitUntil([&] { return IsWindowEnabled(wizard) != FALSE; }, 20000);
        ui.WaitUntil([] { return !StoredStatus("BRV2").empty(); }, 5000);
        a.status = StoredStatus("BRV2").substr(0, 1);
        return a;
    }
    // The registration the host kept from its latest call (its log's last
    // line names the call's file).
    static std::string LatestStored()
    {
        std::istringstream log(ReadHostFile("store\\calls.log"));
        std::string line, how, name;
        while (std::getline(log, line))
            if (!line.empty())
                std::istringstream(line) >> how >> name;
        return name.empty() || name == "-" ? std::string() : ReadHostFile("store\\" + name);
    }
    static void HostMeets(const char* behaviour, const char* reply = "")
    {
        std::ofstream(HostFile("behaviour")) << behaviour;
        std::ofstream(HostFile("reply")) << reply;
    }
};

TEST_F(ShippedWizardByModem, OneRunThroughFaultsRepliesAndAnOrder)
{
    const std::string work = UiDriver::ArtifactDirectory("modem-wizard");
    FillIn(work);
    ui.SaveScreenshot(work + "send-page.bmp");

    // Each fault fails the attempt with the line's or the call's own
    // message and leaves the wizard on its page, ready for the next.
    struct Fault {
        const char* behaviour;
        const char* message;     // shown in the status line
        const char* cancelOn;    // Cancel once the line shows this
    } faults[] = {
        {"busy\n", "Line is busy", nullptr},
        {"noanswer\n", "Disconnected: No Answer", nullptr},
        {"nodialtone\n", "Disconnected: No Dial Tone", nullptr},
        {"mute\n", "Disconnected: Unavail", nullptr},         // no modem answers
        {"nakall\n", "Connection failed", nullptr},
        // The line drops mid-packet: the lost line's own message; the
        // call's "Connection failed" follows as the dialog is hidden at once
        // and, with no modem left to hang up, gone before it can be read.
        {"drop 120\n", "Remote Party Disconnected", nullptr},
        {"garbage\n", "Connection failed", nullptr},
        {"oversize\n", "Connection failed", nullptr},
        {"noanswer\n", "Connection Cancelled", "Dialing"},    // Cancel while dialling
        {"silent\n", "Connection Cancelled", "Connected"},    // Cancel during the exchange
    };
    for (const Fault& f : faults) {
        HostMeets(f.behaviour);
        const Attempt a = Register(f.cancelOn);
        EXPECT_TRUE(Contains(a.shown, f.message)) << f.behaviour << Joined(a.shown);
        EXPECT_EQ("F", a.status) << f.behaviour << Joined(a.shown);
        EXPECT_TRUE(Visible("-REG") && Visible("-RGS")) << f.behaviour << ui.DumpTree(wizard);
    }
    ASSERT_FALSE(HasFailure()) << "the faults";

    // A later attempt goes through with everything typed before the faults;
    // the host's commands act on the page being shown, the one before the
    // sending page after PSCR.
    const int callsBefore = CallsLogged();
    HostMeets("connect\n", "PSCR\nSETF AGE1 14\nHIDF NSPY\nTCMD >CAPTION -TCM 16 380 300 16 Received by modem\n");
    Attempt a = Register();
    EXPECT_EQ("M", a.status) << Joined(a.shown);
    ASSERT_EQ(callsBefore + 1, CallsLogged());
    const std::string first = LatestStored();
    EXPECT_EQ(0u, first.find("TYPE:Register\n")) << first;
    EXPECT_NE(std::string::npos, first.find("PROD:BRV2\n")) << first;
    for (const char* typed : {"FNAM:Ann\n", "LNAM:Lee\n", "ADD1:1 Main Street\n", "CITY:Springfield\n",
                              "ZIPC:12345\n", "EMAL:ann.lee@example.com\n", "AGE1:12\n", "NSPY:3\n"})
        EXPECT_NE(std::string::npos, first.find(typed)) << typed << first;
    EXPECT_EQ(std::string::npos, first.find("\n_")) << first;   // no internal fields
    // PSCR: the page before, and no success page of the wizard's own.
    ASSERT_TRUE(ui.WaitUntil([&] { return Visible("AGE1") != nullptr; }, 10000)) << ui.DumpTree(wizard);
    EXPECT_EQ(nullptr, Visible("-REG"));
    EXPECT_EQ("14", ui.TextOf(Visible("AGE1")));                       // SETF
    EXPECT_EQ(nullptr, Visible("NSPY"));                               // HIDF
    EXPECT_NE(nullptr, Visible("-TCM")) << ui.DumpTree(wizard);        // TCMD
    Press("-NEX");
    ASSERT_NE(nullptr, Visible("-REG")) << ui.DumpTree(wizard);

    // The second call of the run orders, by modem still (the host's script
    // line left the method chosen alone), and carries the host's value.
    HostMeets("connect\n", "PSCR\nHIDF AGE1\nSHOF AGE1\n");
    a = Register();
    EXPECT_EQ("M", a.status) << Joined(a.shown);
    const std::string second = LatestStored();
    EXPECT_EQ(0u, second.find("TYPE:Order\n")) << second;
    EXPECT_NE(std::string::npos, second.find("AGE1:14\n")) << second;
    ASSERT_TRUE(ui.WaitUntil([&] { return Visible("-REG") == nullptr; }, 10000)) << ui.DumpTree(wizard);
    EXPECT_NE(nullptr, Visible("AGE1"));                               // SHOF after HIDF
    Press("-NEX");
    ASSERT_NE(nullptr, Visible("-REG")) << ui.DumpTree(wizard);

    // NSCR after PSCR: back on the page that sends.
    HostMeets("connect\n", "PSCR\nNSCR\n");
    a = Register();
    EXPECT_EQ("M", a.status) << Joined(a.shown);
    EXPECT_TRUE(ui.WaitUntil([&] { return Visible("-RGS") && IsWindowEnabled(wizard); }, 10000))
        << ui.DumpTree(wizard);

    // An answer without commands: the wizard goes on to its own success page.
    HostMeets("connect\n", "");
    a = Register();
    EXPECT_EQ("M", a.status) << Joined(a.shown);
    EXPECT_EQ(0u, LatestStored().find("TYPE:Order\n"));
    EXPECT_TRUE(ui.WaitUntil([&] { return Visible("-QTB") != nullptr; }, 10000)) << ui.DumpTree(wizard);
}

}  // namespace
