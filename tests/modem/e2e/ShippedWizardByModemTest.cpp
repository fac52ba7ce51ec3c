// The shipped wizard registered by modem under Wine: filled in, the modem
// method chosen, Register pressed, the call placed through the built-in
// line on the prefix's COM1 to the registration host.
#include "HostFolder.h"
#include "UiDriver.h"
#include "ShippedWizardWalk.h"
#include "WizardHookClient.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class ShippedWizardByModem : public ::testing::Test {
protected:
    UiDriver ui;
    HWND wizard = nullptr;
    std::string program = UiDriver::ProgramDirectory() + "test\\BRV2.exe";

    HWND Tag(const char* tag) { return ui.FindByTag(wizard, tag); }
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
        // Each registration starts without remembered answers: a remembered
        // box would be unticked by the walk's click.
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, sizeof windows);
        DeleteFileA((std::string(windows) + "\\Formwell.dat").c_str());
        ASSERT_TRUE(ui.Start(program, "", work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        std::string why;
        ASSERT_TRUE(WalkShippedWizardToRegister(ui, wizard, &why)) << why;
        // The modem method.
        ui.MouseClick(Visible(";OTH"));
        ui.Settle();
        ui.MouseClick(Visible(";MDR"));
        ui.Settle();
    }
};

TEST_F(ShippedWizardByModem, RegistersAndTheHostsCommandsAct)
{
    std::ofstream(HostFile("behaviour")) << "connect\n";
    // Each of the six kinds the wizard carries out.
    std::ofstream(HostFile("reply")) << "HIDF LNAM\nSHOF LNAM\nSETF CITY Ottawa\nTCMD >SETFIELD NOTE by modem\n"
                                        "PSCR\nNSCR\n";
    const std::string work = UiDriver::ArtifactDirectory("modem-wizard");
    FillIn(work);
    ui.SaveScreenshot(work + "send-page.bmp");
    ASSERT_NE(nullptr, Visible("-REG"));
    Press("-RGS");
    ASSERT_TRUE(ui.WaitUntil([] { return CallsLogged() >= 1; }, 90000)) << ui.DumpTree(wizard);
    const std::string stored = ReadHostFile("store\\call-0001.txt");
    EXPECT_EQ(0u, stored.find("TYPE:Register\n")) << stored;
    EXPECT_NE(std::string::npos, stored.find("PROD:BRV2\n")) << stored;
    EXPECT_NE(std::string::npos, stored.find("FNAM:Ann\n")) << stored;
    EXPECT_EQ(std::string::npos, stored.find("\n_")) << stored;   // no internal fields

    // The host's PSCR and NSCR moved the page back and on again, so the
    // wizard is on the page that sends.
    EXPECT_TRUE(ui.WaitUntil([&] { return Visible("-RGS") && IsWindowEnabled(wizard); }, 30000))
        << ui.DumpTree(wizard);
}

TEST_F(ShippedWizardByModem, ABusyLineLeavesTheWizardOnItsPage)
{
    std::ofstream(HostFile("behaviour")) << "busy\n";
    const std::string work = UiDriver::ArtifactDirectory("modem-wizard-busy");
    FillIn(work);
    Press("-RGS");
    ASSERT_TRUE(ui.WaitUntil([&] { return Visible("-RGS") && IsWindowEnabled(wizard); }, 60000));
    EXPECT_NE(nullptr, Visible("-REG"));
}

}  // namespace
