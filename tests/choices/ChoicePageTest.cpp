// Choices, groups, buttons and pictures on wizard pages built from a
// script: what a page collects into the record and loads back, the modem
// page's use of them, and a picture of a page with every kind.
#include "CHoverButton.h"
#include "ChoiceTestSupport.h"
#include "KToggleButton.h"
#include "KvCombo.h"
#include "KvGroupWindow.h"
#include "KvPopup.h"
#include "KvRegPage.h"
#include "KvStateButton.h"
#include "ModemPage.h"
#include "RegWind.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

bool Shown(KvWind* w)
{
    return (GetWindowLongA(w->Hwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Lets the window system paint and show what was painted, for a bounded while.
void LetItPaint(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Pixels of a window's area that are clearly red.
int RedPixels(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    int n = 0;
    for (int y = 0; y < r.bottom; y += 1)
        for (int x = 0; x < r.right; x += 1) {
            COLORREF c = ScreenPixel(window, x, y);
            n += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90 ? 1 : 0;
        }
    return n;
}

const char kChoicePage[] =
    ">LIST State\nClick to Select\nAL\nCA\n"
    ">LIST Coded\nNone^0\nSome^1\n"
    ">LIST Colours\nColours\n->Warm\nRed\nOrange\n--\nBlue\n"
    ">WIND TEST 0 0 580 480 0x200 Test\n"
    ">PAGE -P00 0 0 580 480 1 First\n"
    ">GRAPHIC -RWH 16 10 0 TBAN\n"
    ">CHECKBOX VAGE 10 60 300 20 3 0 2 I am 13 or older.*^1\n"
    ">GROUP SEXX 10 90 200 30 20 257\n"
    "\t>RADIOBUTTON -S01 0 0 80 20 21 0 0 Male\n"
    "\t>RADIOBUTTON -S02 +90 +0 +0 +0 22 0 0 Female\n"
    ">ENDGROUP\n"
    ">COMBO State STAT 10 130 150 120 30 0 0 _\n"
    ">COMBO Coded CODE 200 130 150 120 31 0 4 _\n"
    ">POPUP Colours COLR 10 160 100 22 32 1 0 _\n"
    ">MULTIGROUP MULT 10 190 200 30 40 0x100\n"
    "\t>CHECKBOX -M_A 0 0 40 20 41 0 2 A\n"
    "\t>CHECKBOX -M_B +50 +0 +0 +0 42 0 2 B\n"
    ">ENDGROUP\n"
    ">DATAHOLDER HOLD fixed\n"
    ">DATAHOLDER -LAY layout only\n"
    ">HORIZRULE -RUL 16 406 540 10 -1\n"
    ">PUSHBUTTON -NEX 310 420 75 23 -1 2001 8 Next >\n"
    ">PAGE -P01 0 0 580 480 2 Second\n"
    ">PUSHBUTTON -BAK 10 420 75 23 -1 2000 0 < Back\n"
    ">END\n";

}  // namespace

TEST(ChoicePage, CollectsIntoTheRecordAndLoadsBack)
{
    Wizard z(kChoicePage, Wizard::Notices::Recorded);
    ASSERT_NE(nullptr, z.build.current);
    auto* group = z.Find<KvGroupWindow>("SEXX");
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(z.w().Page(0), group->Parent());
    EXPECT_EQ(z.w().Page(0), z.Tag("STAT")->Parent());   // ENDGROUP gave the page back
    EXPECT_EQ("Male", group->Selected()->Text());

    z.Tag("STAT")->SetValue("CA");
    z.Tag("CODE")->SetValue("Some");
    Click(z.Tag("-S02")->Hwnd());
    Click(z.Tag("VAGE")->Hwnd());
    Click(z.Tag("-M_B")->Hwnd());
    SendMessageA(z.Tag("COLR")->Hwnd(), WM_COMMAND, 6, 0);
    z.w().OnEvent(&z.w(), 2001, 0);
    ASSERT_EQ(1, z.w().CurrentPage());

    EXPECT_EQ("I am 13 or older.*", z.Field("VAGE"));
    EXPECT_EQ("1", z.Alternate("VAGE"));
    EXPECT_EQ("Female", z.Field("SEXX"));
    EXPECT_EQ("CA", z.Field("STAT"));
    EXPECT_FALSE(z.w().Record().AlternateValues().Find("STAT"));
    EXPECT_EQ("Some", z.Field("CODE"));
    EXPECT_EQ("1", z.Alternate("CODE"));
    EXPECT_EQ("Blue", z.Field("COLR"));
    EXPECT_EQ("B", z.Field("MULT"));
    EXPECT_EQ("fixed", z.Field("HOLD"));
    for (const char* tag : {"-S01", "-S02", "-M_A", "-M_B", "-LAY", "-RUL", "-RWH"})
        EXPECT_FALSE(z.HasField(tag)) << tag;

    // Back on the page, the record's values are put into the elements.
    z.w().Record().Fields().Set("SEXX", "Male");
    z.w().Record().Fields().Set("MULT", "AB");
    z.w().Record().Fields().Set("HOLD", "changed");
    z.w().Record().Fields().Set("STAT", "AL");
    z.w().Record().Fields().Set("COLR", "Red");
    z.w().OnEvent(&z.w(), 2000, 0);
    ASSERT_EQ(0, z.w().CurrentPage());
    EXPECT_EQ("Male", group->Selected()->Text());
    EXPECT_TRUE(Checked(z.Tag("-S01")->Hwnd()));
    EXPECT_FALSE(Checked(z.Tag("-S02")->Hwnd()));
    EXPECT_EQ("AB", z.Tag("MULT")->Value());
    EXPECT_EQ("fixed", z.Tag("HOLD")->Value());
    EXPECT_EQ(1, static_cast<KvCombo*>(z.Tag("STAT"))->GetState());
    EXPECT_EQ("Red", z.Tag("COLR")->Text());
}

TEST(ChoicePage, TheModemPageReadsTheRealChoices)
{
    Wizard z(">WIND T 0 0 300 300 0x200 T\n"
             ">MODEMPAGE -REG 0 0 300 300 1 _\n"
             ">SETPHONES 5551000 5552000\n"
             ">CHECKBOX ;OTH 0 0 200 20 1 0 2 Other methods\n"
             ">GROUP ;MTH 0 30 280 140 2 0x101\n"
             "\t>RADIOBUTTON ;FTP 0 0 80 20 3 0 2 ;FTP\n"
             "\t>RADIOBUTTON ;EMR 0 25 80 20 4 0 2 ;EMR\n"
             "\t>RADIOBUTTON ;MDR 0 50 80 20 5 0 2 ;MDR\n"
             "\t>RADIOBUTTON ;RIP 0 75 80 20 6 0 2 ;RIP\n"
             ">ENDGROUP\n"
             ">BASICGROUP -HID 0 180 280 60 7 0x20000\n"
             "\t>CAPTION -CLT 0 0 100 20 Number\n"
             ">ENDGROUP\n"
             ">END\n", Wizard::Notices::Recorded);
    auto* modem = dynamic_cast<ModemPage*>(z.w().Page(0));
    ASSERT_NE(nullptr, modem);
    // One choice only, although the page chose ;RIP while the group was
    // still preselecting ;FTP at ENDGROUP.
    auto chosen = [&z] {
        std::string on;
        for (KvWind* c : z.Tag(";MTH")->GetChildren())
            if (static_cast<KvStateButton*>(c)->GetState() != 0)
                on += c->TagStr();
        return on;
    };
    EXPECT_EQ(";RIP", chosen());
    EXPECT_FALSE(Checked(z.Tag(";FTP")->Hwnd()));
    modem->Update();
    EXPECT_FALSE(Shown(z.Tag(";EMR")));
    EXPECT_FALSE(Shown(z.Tag(";MDR")));
    EXPECT_TRUE(Shown(z.Tag(";FTP")));
    EXPECT_FALSE(Shown(z.Tag("-HID")));

    Click(z.Tag(";OTH")->Hwnd());   // a real click: the page hears it and shows the others
    EXPECT_TRUE(Shown(z.Tag(";EMR")));
    EXPECT_TRUE(Shown(z.Tag(";MDR")));
    Click(z.Tag(";MDR")->Hwnd());
    EXPECT_TRUE(Shown(z.Tag("-HID")));
    EXPECT_EQ(";MDR", z.Tag(";MTH")->Value());
    EXPECT_EQ(";MDR", chosen());
    Click(z.Tag(";EMR")->Hwnd());
    EXPECT_FALSE(Shown(z.Tag("-HID")));

    // Turning the others off selects ;RIP.
    Click(z.Tag(";OTH")->Hwnd());
    EXPECT_FALSE(Shown(z.Tag(";EMR")));
    EXPECT_EQ(1, static_cast<KvStateButton*>(z.Tag(";RIP"))->GetState());
    EXPECT_EQ(0, static_cast<KvStateButton*>(z.Tag(";EMR"))->GetState());
    EXPECT_EQ(";RIP", z.Tag(";MTH")->Value());
}

// A key pressed on the page's focus, as the message loop hands it on: first
// to the page's dialog manager, then translated and dispatched. (The loop
// offers messages only to a page on the screen; the wizard stays hidden
// here, so the page's dialog manager is asked directly.)
void PressKey(KvRegPage* page, WPARAM key, LPARAM scan)
{
    MSG down = {GetFocus(), WM_KEYDOWN, key, scan, 0, {0, 0}};
    if (!IsDialogMessageA(page->Handle(), &down)) {
        TranslateMessage(&down);
        DispatchMessageA(&down);
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE))
        if (!IsDialogMessageA(page->Handle(), &msg))
            DispatchMessageA(&msg);
}

TEST(ChoicePage, KeyboardThroughThePagesDialogManager)
{
    Wizard z(">WIND T 0 0 300 300 0x200 T\n"
             ">PAGE -P00 0 0 300 300 1 _\n"
             ">EDIT BEFO 10 10 100 20 _\n"
             ">GROUP SEXX 10 40 200 30 20 257\n"
             "\t>RADIOBUTTON -S01 0 0 80 20 21 0 0 Male\n"
             "\t>RADIOBUTTON -S02 +90 +0 +0 +0 22 0 0 Female\n"
             ">ENDGROUP\n"
             ">EDIT AFTR 10 80 100 20 _\n"
             ">END\n", Wizard::Notices::Recorded);
    KvRegPage* page = z.w().Page(0);
    ASSERT_NE(nullptr, page);
    HWND before = z.Tag("BEFO")->Hwnd(), after = z.Tag("AFTR")->Hwnd();
    HWND male = z.Tag("-S01")->Hwnd(), female = z.Tag("-S02")->Hwnd();
    auto* group = z.Find<KvGroupWindow>("SEXX");
    ASSERT_NE(nullptr, group);

    SetFocus(before);
    PressKey(page, VK_TAB, 0x000F0001);
    EXPECT_EQ(male, GetFocus());   // onto the group: its choice takes the focus

    PressKey(page, VK_RIGHT, 0x014D0001);   // the arrow chooses the next member
    EXPECT_EQ(female, GetFocus());
    EXPECT_EQ(z.Tag("-S02"), group->Selected());
    EXPECT_TRUE(Checked(female));
    EXPECT_FALSE(Checked(male));

    PressKey(page, VK_TAB, 0x000F0001);   // out of the group
    EXPECT_EQ(after, GetFocus());
}

TEST(ChoicePage, PictureOfAPageWithEveryKind)
{
    Wizard z(">LIST State\nClick to Select\nAL\nCA\n"
             ">LIST Colours\nColours\n->Warm\nRed\nOrange\n--\nBlue\n"
             ">WIND SHOT 0 0 580 480 0x200 Every element\n"
             ">SETFONTCOLOR 200 0 0\n"
             ">FONT RED MS_Sans_Serif 14 L\n"
             ">SETFONTCOLOR 0 0 0\n"
             ">FONT NORM MS_Sans_Serif 8 L\n"
             ">PAGE -P00 0 0 580 480 1 Every element\n"
             ">GRAPHIC -RWH 16 10 0 TBAN\n"
             ">USEFONT RED\n"
             ">CAPTION -CAP 200 14 360 24 Red caption in the script font\n"
             ">CAPTION -CHG 200 40 360 24 WWWWWWWWWWWWWWWW\n"
             ">USEFONT NORM\n"
             ">CAPTION -CP2 16 70 540 16 Captions lie on the page: && one ampersand, \\x41 from its code.\n"
             ">CHECKBOX VAGE 16 95 260 20 3 0 2 Personal && Reference^1\n"
             ">GROUP SEXX 16 120 260 24 20 257\n"
             "\t>RADIOBUTTON -S01 0 2 80 20 21 0 0 Male\n"
             "\t>RADIOBUTTON -S02 +90 +0 +0 +0 22 0 0 Female\n"
             ">ENDGROUP\n"
             ">CHECKGROUP INTR 16 150 260 24 40 0 0 2\n"
             "\t>CHECKBOX CI01 0 2 80 20 41 0 2 One\n"
             "\t>CHECKBOX CI02 +85 +0 +0 +0 42 0 2 Two\n"
             "\t>CHECKBOX CI03 +85 +0 +0 +0 43 0 2 Three\n"
             ">ENDGROUP\n"
             ">MULTIGROUP MULT 16 180 260 28 50 0\n"
             "\t>CHECKBOX -M_A 4 3 40 20 51 0 2 A\n"
             "\t>CHECKBOX -M_B +50 +0 +0 +0 52 0 2 B\n"
             ">ENDGROUP\n"
             ">COMBO State STAT 300 95 160 120 30 0 0 _\n"
             ">POPUP Colours COLR 300 125 160 24 31 1 0 _\n"
             ">BOX -BOX 300 160 260 90 0 A framed box\n"
             ">HOVERBUTTON -HOV 316 185 60 24 60 1 HOV\n"
             ">TOGGLEBUTTON -TOG 396 185 48 20 61 1 0 TOG On\n"
             ">CLEARBUTTON -CLR 460 185 60 24 62 1 0 hot spot\n"
             ">DATAHOLDER HOLD held\n"
             ">GRAPHIC -CMI 16 230 1 TPAL\n"
             ">HORIZRULE -RUL 16 406 540 10 -1\n"
             ">PUSHBUTTON -NEX 310 420 75 23 -1 2001 8 Next >\n"
             ">PUSHBUTTON -CAN +85 +0 +0 +0 -1 811 0 Cancel\n"
             ">END\n", Wizard::Notices::Recorded);
    HWND wizard = z.w().Handle();
    ASSERT_NE(nullptr, wizard);
    static_cast<KToggleButton*>(z.Tag("-TOG"))->SetState(1);
    static_cast<KvStateButton*>(z.Tag("CI02"))->SetState(1);
    ShowWindow(wizard, SW_SHOWNA);
    LetItPaint(wizard);
    std::string path = SaveWindowPicture(wizard, "choice_page");
    EXPECT_FALSE(path.empty());

    // The rule's two lines, its dark line over its light one.
    HWND rule = z.Tag("-RUL")->Hwnd();
    EXPECT_EQ(RGB(85, 85, 85), ScreenPixel(rule, 100, 0));
    EXPECT_EQ(RGB(238, 238, 238), ScreenPixel(rule, 100, 1));
    // The banner at its size: blue, its white block, its yellow stripe.
    HWND banner = z.Tag("-RWH")->Hwnd();
    EXPECT_EQ(RGB(0x1E, 0x4F, 0x9C), ScreenPixel(banner, 2, 2));
    EXPECT_EQ(RGB(0xF2, 0xC2, 0x30), ScreenPixel(banner, 150, 38));
    // The caption in the script font's colour, on the page's own background.
    HWND caption = z.Tag("-CAP")->Hwnd();
    EXPECT_GT(RedPixels(caption), 20);
    HWND page = z.w().Page(0)->Handle();
    RECT c = RectInParent(caption);
    EXPECT_EQ(ScreenPixel(page, 5, 5), ScreenPixel(caption, c.right - c.left - 2, 1));
    // The pressed toggle and hover pictures are drawn.
    EXPECT_EQ(RGB(0x20, 0x30, 0x80), ScreenPixel(z.Tag("-TOG")->Hwnd(), 20, 10));
    EXPECT_EQ(RGB(0x20, 0xA0, 0x40), ScreenPixel(z.Tag("-HOV")->Hwnd(), 30, 12));

    // A caption given a shorter text leaves nothing of the longer one.
    HWND changing = z.Tag("-CHG")->Hwnd();
    EXPECT_GT(RedPixels(changing), 20);
    z.Tag("-CHG")->SetText("i");
    LetItPaint(wizard);
    RECT wide;
    GetClientRect(changing, &wide);
    int leftOver = 0;
    for (int x = 40; x < wide.right; ++x)
        for (int y = 0; y < wide.bottom; ++y) {
            COLORREF p = ScreenPixel(changing, x, y);
            leftOver += GetRValue(p) > 150 && GetGValue(p) < 90 ? 1 : 0;
        }
    EXPECT_EQ(0, leftOver);
    ShowWindow(wizard, SW_HIDE);
}
