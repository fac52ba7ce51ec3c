// Buttons and decoration on real windows.
#include "CHoverButton.h"
#include "ChoiceTestSupport.h"
#include "Constraint.h"
#include "ConstraintList.h"
#include "KToggleButton.h"
#include "KvBox.h"
#include "KvCaption.h"
#include "KvClearButton.h"
#include "KvDataHolder.h"
#include "KvFont.h"
#include "KvHorizRule.h"
#include "KvPushButton.h"

#include <gtest/gtest.h>

namespace {


// The parent asks the owner-drawn button to draw itself, as a repaint does.
void DrawThroughParent(HWND parent, HWND button, HDC dc, bool pushed)
{
    // The braces zero the whole structure, so fields not set below, such as the item data, reach
    // the parent as 0 and not as stack rubbish.
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    // The look comes from the caller and not from the button's real state, so a test can ask for
    // the pushed picture of a button nobody has pressed.
    item.itemState = pushed ? ODS_SELECTED : 0;
    item.hwndItem = button;
    item.hDC = dc;
    GetClientRect(button, &item.rcItem);
    // SendMessageA returns only after the parent has handled the message. The structure on the
    // stack therefore lives long enough, and the caller can read pixels from the canvas at once.
    SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void SetCursorOver(HWND window)
{
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high
    // word. Sending it directly gives the window its sign of a mouse without moving the real
    // pointer.
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

const COLORREF kHoverUp = RGB(0x20, 0xA0, 0x40);
const COLORREF kHoverDown = RGB(0xC0, 0x20, 0x20);

}  // namespace

// The first toggle buttons of this program's run, made before any test.
class FirstToggles : public ::testing::Environment {
public:
    // Results are kept as plain static values because the windows belong to the ScriptedHost
    // inside SetUp, while the test that checks them runs later and has no pointer to this object.
    static bool firstGroup, secondGroup, previousKept;
    static RECT secondPlace;
    // googletest runs an environment's SetUp before the first test, so no test can have made a
    // toggle button by then. Moving this into a test would make the result depend on the order of
    // tests.
    void SetUp() override
    {
        ScriptedHost s;
        s.Run(">CAPTION -CAP 300 300 10 10 placed\n"
              ">TOGGLEBUTTON -TG1 10 10 48 20 80 5 0 TOG On\n"
              ">TOGGLEBUTTON -TG2 70 10 48 20 81 5 1 TOG Stays\n");
        // The caption lies at 300, 300 and is 10 high, so its bottom is 310. Had the toggles moved
        // the previous rectangle, left would be 10 or 70.
        KRect previous = s.interpreter.PreviousRect();
        previousKept = previous.left == 300 && previous.bottom == 310;
        auto* first = s.Find<KToggleButton>("-TG1");
        auto* second = s.Find<KToggleButton>("-TG2");
        // Leaving here keeps firstGroup false and secondGroup true, the opposite of what the test
        // expects, so a toggle that was not built shows up as a failure there.
        if (!first || !second)
            return;
        firstGroup = HasStyle(first->Hwnd(), WS_GROUP | BS_OWNERDRAW);
        secondGroup = HasStyle(second->Hwnd(), WS_GROUP);
        secondPlace = RectInParent(second->Hwnd());
    }
};
bool FirstToggles::firstGroup = false;
bool FirstToggles::secondGroup = true;
bool FirstToggles::previousKept = false;
RECT FirstToggles::secondPlace = {};
// Registration happens while statics are initialised, ahead of any test run. googletest takes
// ownership of the object and deletes it, so nothing here may.
const ::testing::Environment* const kFirstToggles = ::testing::AddGlobalTestEnvironment(new FirstToggles);

TEST(KToggleButton, FirstOfTheRunStartsAGroup)
{
    // Only the stored results are read. A toggle made here could come after those of other tests
    // and would no longer be the first of the run.
    EXPECT_TRUE(FirstToggles::firstGroup);
    EXPECT_FALSE(FirstToggles::secondGroup);
    // Plain numbers: the previous rectangle stays the caption's.
    EXPECT_TRUE(FirstToggles::previousKept);
    EXPECT_EQ(70, FirstToggles::secondPlace.left);
    EXPECT_EQ(48, FirstToggles::secondPlace.right - FirstToggles::secondPlace.left);
}

TEST(KToggleButton, ClicksTurnItOnAndOff)
{
    ScriptedHost s;
    s.Run(">TOGGLEBUTTON -TG1 10 10 48 20 80 5 0 TOG On\n>TOGGLEBUTTON -TG2 70 10 48 20 81 5 1 TOG Stays\n");
    auto* toggle = s.Find<KToggleButton>("-TG1");
    auto* stays = s.Find<KToggleButton>("-TG2");
    ASSERT_NE(nullptr, toggle);
    ASSERT_NE(nullptr, stays);
    // The scripts give flags 0 and 1, and the buttons report 0x2 and 0x3: bit 0x2 is added to
    // whatever the script asks for.
    EXPECT_EQ(0x2u, toggle->GetFlags());
    EXPECT_EQ(0x3u, stays->GetFlags());
    EXPECT_EQ("On", toggle->Text());
    // The value follows the state: empty while off, the button's text once on.
    EXPECT_EQ("", toggle->Value());

    Click(toggle->Hwnd(), 5, 5);
    EXPECT_EQ(1, toggle->GetState());
    EXPECT_TRUE(Pushed(toggle->Hwnd()));
    EXPECT_EQ("On", toggle->Value());
    EXPECT_EQ(2, s.host.Count(kEventStateChanged));   // the change, then the look put back
    Click(toggle->Hwnd(), 5, 5);
    EXPECT_EQ(0, toggle->GetState());
    EXPECT_FALSE(Pushed(toggle->Hwnd()));
    // A release outside changes nothing.
    SendMessageA(toggle->Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The button is 48 wide, so x = 200 lies well outside it and the press is dropped.
    SendMessageA(toggle->Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    EXPECT_EQ(0, toggle->GetState());

    // Flag 0x1: once on, a click leaves it on.
    Click(stays->Hwnd(), 5, 5);
    // The first click turns it on; without the flag this second one would turn it off again.
    Click(stays->Hwnd(), 5, 5);
    EXPECT_EQ(1, stays->GetState());
    EXPECT_TRUE(Pushed(stays->Hwnd()));

    // SetValue changes the pushed look as well as the state: "T" presses the button in, "0" lets
    // it out.
    toggle->SetValue("T");
    EXPECT_TRUE(Pushed(toggle->Hwnd()));
    toggle->SetValue("0");
    EXPECT_FALSE(Pushed(toggle->Hwnd()));

    // The clicks above have left events behind; clearing them lets the size check below count only
    // what the focus brings.
    s.host.events.clear();
    SendMessageA(toggle->Hwnd(), WM_SETFOCUS, 0, 0);
    ASSERT_EQ(1u, s.host.events.size());
    EXPECT_EQ(kEventTabForward, s.host.events[0].code);
}

TEST(KToggleButton, PicturesFollowThePushedLook)
{
    ScriptedHost s;
    s.Run(">TOGGLEBUTTON -TG1 10 10 48 20 80 5 0 TOG On\n");
    auto* toggle = s.Find<KToggleButton>("-TG1");
    ASSERT_NE(nullptr, toggle);
    // The canvas has the button's own size, so the sample point 10, 10 lies inside the picture.
    // The toggle stays off throughout: only the state in the draw request changes.
    Canvas canvas(48, 20);
    DrawThroughParent(s.host.Handle(), toggle->Hwnd(), canvas.Dc(), false);
    EXPECT_EQ(RGB(0xA0, 0xA0, 0xA0), canvas.At(10, 10));
    DrawThroughParent(s.host.Handle(), toggle->Hwnd(), canvas.Dc(), true);
    EXPECT_EQ(RGB(0x20, 0x30, 0x80), canvas.At(10, 10));
}

TEST(CHoverButton, PressedPictureWhileTheMouseIsOver)
{
    ScriptedHost s;
    s.Run(">HOVERBUTTON -HOV 20 20 60 24 90 2999 HOV\n");
    auto* hover = s.Find<CHoverButton>("-HOV");
    ASSERT_NE(nullptr, hover);
    HWND h = hover->Hwnd();
    EXPECT_EQ("HOV", hover->Text());
    EXPECT_TRUE(HasStyle(h, BS_OWNERDRAW));
    EXPECT_FALSE(HasStyle(h, WS_TABSTOP));

    // The cursor message alone starts the hover. The button then looks pushed and takes the mouse
    // capture, which it needs to hear of moves beyond its own edge.
    SetCursorOver(h);
    EXPECT_TRUE(hover->Hovering());
    EXPECT_TRUE(Pushed(h));
    EXPECT_EQ(h, GetCapture());
    Canvas canvas(60, 24);
    // Pushed(h) is passed on, so the drawing follows the look that the hover itself has set.
    DrawThroughParent(s.host.Handle(), h, canvas.Dc(), Pushed(h));
    EXPECT_EQ(kHoverDown, canvas.At(30, 12));

    SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(30, 12));   // still over it
    EXPECT_TRUE(Pushed(h));
    SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));   // off it
    EXPECT_FALSE(hover->Hovering());
    EXPECT_FALSE(Pushed(h));
    EXPECT_EQ(nullptr, GetCapture());
    DrawThroughParent(s.host.Handle(), h, canvas.Dc(), Pushed(h));
    EXPECT_EQ(kHoverUp, canvas.At(30, 12));
    // The hover has ended, so a release out here raises no command.
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(-5, -5));
    EXPECT_EQ(0, s.host.Count(2999));

    // Hovering again and clicking raises the command once, and the click also ends the hover and
    // gives the capture back.
    SetCursorOver(h);
    Click(h, 30, 12);
    EXPECT_EQ(1, s.host.Count(2999));
    EXPECT_FALSE(Pushed(h));
    EXPECT_FALSE(hover->Hovering());
    EXPECT_EQ(nullptr, GetCapture());
}

TEST(CHoverButton, MissingPictures)
{
    ScriptedHost s;
    // HALF has no pressed picture and NONE has neither. Both buttons raise command 1, but only the
    // second is clicked, so the count of 1 at the end is its own.
    s.Run(">HOVERBUTTON -HLF 20 20 60 24 90 1 HALF\n>HOVERBUTTON -NON 20 60 60 24 91 1 NONE\n");
    auto* half = s.Find<CHoverButton>("-HLF");
    auto* none = s.Find<CHoverButton>("-NON");
    ASSERT_NE(nullptr, half);
    ASSERT_NE(nullptr, none);
    EXPECT_FALSE(half->DownImage().HasBitmap());
    Canvas canvas(60, 24);
    // The picture there is stands in for the missing one.
    DrawThroughParent(s.host.Handle(), half->Hwnd(), canvas.Dc(), true);
    EXPECT_EQ(RGB(0xE0, 0x80, 0x20), canvas.At(30, 12));
    // With neither, a plain face: the button can still be seen.
    DrawThroughParent(s.host.Handle(), none->Hwnd(), canvas.Dc(), false);
    // The face colour depends on the system's settings, so it is asked for here instead of being
    // written as a number.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), canvas.At(30, 3));
    SetCursorOver(none->Hwnd());
    Click(none->Hwnd(), 30, 12);
    EXPECT_EQ(1, s.host.Count(1));
}

TEST(KvPushButton, MouseAndKeyboardRaiseTheCommandOnce)
{
    ScriptedHost s;
    // Apart from place and text the two lines differ only in the command number, 2999 against 0,
    // and the one with 0 comes out disabled.
    s.Run(">PUSHBUTTON -QTB 240 418 100 24 -1 2999 0 Done\n>PUSHBUTTON -DIS 10 10 75 23 -1 0 0 Nothing\n");
    KvWind* done = s.host.FindByTag("-QTB");
    KvWind* off = s.host.FindByTag("-DIS");
    ASSERT_NE(nullptr, done);
    ASSERT_NE(nullptr, off);
    HWND h = done->Hwnd();
    EXPECT_TRUE(HasStyle(h, WS_TABSTOP));

    Click(h, 5, 5);
    EXPECT_EQ(1, s.host.Count(2999));
    EXPECT_FALSE(Pushed(h));
    EXPECT_EQ(nullptr, GetCapture());
    PressSpace(h);
    // Counts add up over the test: one from the click, one from the space bar.
    EXPECT_EQ(2, s.host.Count(2999));

    // Pressed, moved off and released there: nothing.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 500));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(500, 500));
    SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(2, s.host.Count(2999));
    EXPECT_FALSE(Pushed(h));

    EXPECT_FALSE(IsWindowEnabled(off->Hwnd()));
    Click(off->Hwnd());
    // Neither mouse nor keyboard gets command 0 out of the disabled button.
    PressSpace(off->Hwnd());
    EXPECT_EQ(0, s.host.Count(0));
}

TEST(KvCaption, TextFontColourAndAlignment)
{
    ScriptedHost s;
    // The script itself sees \x41 and \q. The first becomes A, the unknown escape stays as
    // written, trailing blanks go, and the double ampersand is kept in the text.
    s.Run(">CAPTION -CP1 10 10 300 20 Personal && Reference \\x41 \\q   \n>CAPTION -CP2 10 40 300 20 _\n");
    KvWind* caption = s.host.FindByTag("-CP1");
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ("Personal && Reference A \\q", caption->Text());
    EXPECT_EQ("_", s.host.FindByTag("-CP2")->Text());
    EXPECT_EQ(1, caption->GetControlId());

    // The letter in the font sets the caption's alignment: C centres it, and R further down puts
    // it to the right.
    KvFont red("RED", nullptr, 'C', 0, 255, 0, 0);
    caption->SetFont(&red);
    EXPECT_TRUE(HasStyle(caption->Hwnd(), SS_CENTER));
    HDC dc = GetDC(caption->Hwnd());
    // The mode is made opaque first, so finding it transparent afterwards proves that the parent's
    // handler set it.
    SetBkMode(dc, OPAQUE);
    LRESULT brush = SendMessageA(s.host.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(caption->Hwnd()));
    // Windows paints a static control's background with the returned brush; a null brush paints
    // nothing, so what lies beneath stays visible.
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
    EXPECT_EQ(RGB(255, 0, 0), GetTextColor(dc));
    ReleaseDC(caption->Hwnd(), dc);

    KvWind* right = s.host.FindByTag("-CP2");
    KvFont rightFont("R", nullptr, 'R', 0, 0, 0, 0);
    right->SetFont(&rightFont);
    EXPECT_TRUE(HasStyle(right->Hwnd(), SS_RIGHT));
}

TEST(KvBox, TitleFramesAndDecoration)
{
    ScriptedHost s;
    s.Run(">BOX -BX1 10 10 200 100 0x10 _Hidden title\n"
          ">BOX -BX2 10 120 200 100 0 Group \\x41\n"
          ">HORIZRULE -RUL 16 406 540 10 -1\n"
          ">CLEARBUTTON -CLR 10 250 50 50 9 2999 0 read and not used\n");
    KvWind* hidden = s.host.FindByTag("-BX1");
    KvWind* box = s.host.FindByTag("-BX2");
    KvWind* rule = s.host.FindByTag("-RUL");
    auto* clear = s.Find<KvClearButton>("-CLR");
    ASSERT_TRUE(hidden && box && rule && clear);
    // A leading underscore hides the whole title of a box, while a caption of just "_" keeps it as
    // its text.
    EXPECT_EQ("", hidden->Text());
    EXPECT_EQ(0x10u, hidden->GetFlags());
    EXPECT_EQ("Group A", box->Text());
    EXPECT_EQ(KvBox::kControlId, box->GetControlId());
    // The low bits of a button's style hold a type number and not separate flags, so they are
    // masked out and compared as a whole.
    EXPECT_EQ(BS_GROUPBOX, GetWindowLongA(box->Hwnd(), GWL_STYLE) & BS_TYPEMASK);

    RECT r = RectInParent(rule->Hwnd());
    EXPECT_EQ(16, r.left);
    EXPECT_EQ(406, r.top);
    EXPECT_EQ(540, r.right - r.left);
    EXPECT_FALSE(HasStyle(rule->Hwnd(), WS_BORDER));

    EXPECT_EQ("", clear->Text());
    EXPECT_FALSE(HasStyle(clear->Hwnd(), WS_BORDER));
    EXPECT_EQ(9, clear->GetControlId());
    HDC dc = GetDC(clear->Hwnd());
    // A non-zero answer tells Windows that the background is dealt with, so nothing is painted
    // over what lies below.
    EXPECT_NE(0, SendMessageA(clear->Hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    ReleaseDC(clear->Hwnd(), dc);
    SendMessageA(clear->Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // A press takes no capture, yet the release at the same point still raises the command.
    EXPECT_EQ(nullptr, GetCapture());
    SendMessageA(clear->Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(1, s.host.Count(2999));
}

TEST(KvDataHolder, FixedValuesTheRecordCannotChange)
{
    ScriptedHost s;
    std::string longText(300, 'x');
    s.Run(">DATAHOLDER HOLD held value\n"
          ">DATAHOLDER EMPT\n"
          ">DATAHOLDER UNDR _\n"
          ">DATAHOLDER LONG " + longText + "\n"
          ">CONSTRAINT NOPE 0x10 0 0\n");
    auto* hold = s.Find<KvDataHolder>("HOLD");
    auto* empty = s.Find<KvDataHolder>("EMPT");
    ASSERT_NE(nullptr, hold);
    ASSERT_NE(nullptr, empty);   // the empty text did not take the next line
    EXPECT_EQ("held value", hold->Value());
    EXPECT_EQ("", empty->Value());
    EXPECT_EQ("", s.host.FindByTag("UNDR")->Value());
    EXPECT_EQ(std::string(255, 'x'), s.host.FindByTag("LONG")->Value());
    char cut[5];
    EXPECT_STREQ("held", hold->GetValue(cut, sizeof cut));

    hold->SetValue("from the record");
    hold->SetText("text");
    EXPECT_EQ("held value", hold->Value());
    EXPECT_EQ(nullptr, hold->Hwnd());
    EXPECT_EQ(0, hold->GetControlId());
    hold->SetConstraint(ConstraintList::Instance().FindConstraint("NOPE"));   // digits only
    EXPECT_TRUE(hold->Validate());
    char value[256], alt[256];
    char* altOut = alt;
    hold->GetValueAndAlt(value, sizeof value, &altOut, sizeof alt);
    EXPECT_STREQ("held value", value);
    EXPECT_EQ(nullptr, altOut);
}
