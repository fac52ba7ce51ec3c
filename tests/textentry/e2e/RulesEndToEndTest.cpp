// The real wizard under Wine: a failing rule keeps the page and shows a
// topmost message box with the script's texts, closed here through its
// own button; a masked field filters what is typed into it.
#include "UiDriver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const char kScript[] =
    ">WIND TEST 0 0 580 480 0x200 Rules\n"
    ">STRINGTABLE CNST ENGL\n"
    "1 Please tell us your name\n"
    "2 Needed\n"
    ">CONSTRAINT FNAM 1 0 20\n"
    ">CONSTRAINT ZIPC 0 4 12\n"
    ">MASK DOBM 1 00-00 __-__\n"
    ">PAGE -P00 0 0 580 480 1 Rules page\n"
    ">EDIT FNAM 10 10 200 20 _\n"
    ">EDIT ZIPC 10 40 200 20 _\n"
    ">MASKEDIT DOBM 10 70 60 20 _\n"
    ">SETCONSTRAINT FNAM FNAM\n"
    ">SETCONSTRAINT ZIPC ZIPC\n"
    ">SETCONSTRAINT DOBM DOBM\n"
    ">PUSHBUTTON -NEX 310 410 75 23 -1 2001 8 Next >\n"
    ">PAGE -P01 0 0 580 480 2 Done page\n"
    ">PUSHBUTTON -QTB 310 410 75 23 -1 2999 8 Done\n"
    ">END\n";

using Box = UiDriver::MessageBoxInfo;

class RulesTest : public ::testing::Test {
protected:
    UiDriver ui;
    HWND wizard = nullptr;

    void SetUp() override
    {
        std::string work = UiDriver::ArtifactDirectory("textentry-rules");
        std::ofstream(work + "testEN.dat", std::ios::binary) << kScript;
        ASSERT_TRUE(ui.Start(UiDriver::ProgramDirectory() + "BRV2.exe", "", work)) << ui.LastError();
        wizard = ui.WaitForWindow("", "#32770");
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        ASSERT_TRUE(ui.Settle());
    }

    HWND Tag(const char* tag) { return ui.FindByTag(wizard, tag); }
    bool Shown(const char* tag) { return ui.IsVisible(Tag(tag)); }

    // The message box the last action opened: a dialog of the program
    // other than the wizard.
    Box WaitForBox() { return ui.WaitForMessageBox(wizard); }

    // Closes the box with its OK button, as the user would.
    void Close(const Box& box)
    {
        ASSERT_TRUE(ui.Click(ui.FindByClass(box.window, "Button"))) << ui.LastError();
        ASSERT_TRUE(ui.WaitForWindowGone(box.window)) << ui.LastError();
        ui.Settle();
    }
};

}  // namespace

TEST_F(RulesTest, AFailingRuleKeepsThePageBehindATopmostBox)
{
    ASSERT_TRUE(Shown("-P00")) << ui.DumpTree(wizard);

    // The mask takes digits only and fills in its dash.
    ASSERT_TRUE(ui.Focus(Tag("DOBM")));
    ui.Type("1a25x");
    EXPECT_EQ("12-5_", ui.TextOf(Tag("DOBM")));

    ASSERT_TRUE(ui.Click(Tag("-NEX")));
    Box first = WaitForBox();
    ASSERT_NE(nullptr, first.window) << "no message box";
    EXPECT_EQ(" Needed", first.caption);
    EXPECT_EQ(" Please tell us your name", first.text);
    EXPECT_TRUE(first.topmost);
    EXPECT_EQ(nullptr, first.owner);
    Close(first);
    EXPECT_TRUE(Shown("-P00"));
    EXPECT_EQ(Tag("FNAM"), ui.FocusedWindow());

    ui.SetText(Tag("FNAM"), "Ann");
    ui.SetText(Tag("ZIPC"), "123");
    ASSERT_TRUE(ui.Click(Tag("-NEX")));
    Box second = WaitForBox();
    ASSERT_NE(nullptr, second.window) << "no message box";
    EXPECT_EQ("Minimum Length", second.caption);
    EXPECT_EQ("The selected field must have a length of at least 4", second.text);
    EXPECT_TRUE(second.topmost);
    Close(second);
    EXPECT_TRUE(Shown("-P00"));
    EXPECT_EQ(Tag("ZIPC"), ui.FocusedWindow());

    // The mask rule: the half-typed date is refused next.
    ui.SetText(Tag("ZIPC"), "12345");
    ASSERT_TRUE(ui.Click(Tag("-NEX")));
    Box third = WaitForBox();
    ASSERT_NE(nullptr, third.window) << "no message box";
    EXPECT_EQ("The selected field should look like 00-00", third.text);
    Close(third);
    EXPECT_EQ(Tag("DOBM"), ui.FocusedWindow());

    ASSERT_TRUE(ui.Focus(Tag("DOBM")));
    ui.Key(VK_END);
    ui.Type("6");
    EXPECT_EQ("12-56", ui.TextOf(Tag("DOBM")));
    ASSERT_TRUE(ui.Click(Tag("-NEX")));
    EXPECT_TRUE(Shown("-P01"));
    ui.Click(ui.FindByTag(wizard, "-QTB"));
    EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
}
