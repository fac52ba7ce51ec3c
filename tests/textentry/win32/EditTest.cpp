// Entry fields on real windows: styles from the script line, focus,
// events and the length limit of their rule.
#include "KvEdit.h"
#include "TextEntryTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LONG Style(HWND h)
{
    return GetWindowLongA(h, GWL_STYLE);
}

LONG ExStyle(HWND h)
{
    return GetWindowLongA(h, GWL_EXSTYLE);
}

// The ends come back through the pointers; equal ends mean a bare caret.
std::pair<DWORD, DWORD> Selection(HWND h)
{
    DWORD start = 0, end = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Sends the characters straight to the window, past the message queue, so the control applies its
// typing limit just as for a user. The cast keeps a character above 127 from becoming a huge
// sign-extended value.
void Type(HWND h, const std::string& text)
{
    for (char c : text)
        SendMessageA(h, WM_CHAR, static_cast<unsigned char>(c), 1);
}

}  // namespace

TEST(KvEdit, HeightDecidesBetweenOneLineAndSeveral)
{
    // The border lies between 24 and 25: up to 24 the field has one line and scrolls sideways,
    // from 25 it has several lines and no sideways scrolling.
    struct Case {
        int height;
        bool multiLine;
    } cases[] = {{20, false}, {24, false}, {25, true}, {60, true}};
    for (const Case& c : cases) {
        Wizard z(std::string(kHead) + ">EDIT FNAM 10 10 200 " + std::to_string(c.height) + " _\n");
        HWND h = z.Hwnd("FNAM");
        ASSERT_NE(nullptr, h) << c.height;
        LONG style = Style(h);
        EXPECT_EQ(c.multiLine, (style & ES_MULTILINE) != 0) << c.height;
        EXPECT_EQ(!c.multiLine, (style & ES_AUTOHSCROLL) != 0) << c.height;
        EXPECT_EQ(LONG(WS_CHILD | WS_VISIBLE | WS_TABSTOP), style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP)) << c.height;
        EXPECT_EQ(1, GetDlgCtrlID(h)) << c.height;
        RECT r;
        GetWindowRect(h, &r);
        EXPECT_EQ(c.height, r.bottom - r.top) << c.height;
    }
}

// The caption before ED01 does not use up the group, and plain and masked fields count alike: ED03
// gets none after two plain fields, and the PAGE line starts afresh, so ED04 gets one.
TEST(KvEdit, TheFirstEntryFieldAfterAPageLineStartsATabGroup)
{
    Wizard z(std::string(kHead) +
             ">CAPTION -CAP 10 10 100 20 Name\n"
             ">EDIT ED01 10 40 100 20 _\n"
             ">EDIT ED02 10 70 100 20 _\n"
             ">MASKEDIT ED03 10 100 100 20 _\n"
             ">PAGE -P01 0 0 580 480 2 Second\n"
             ">MASKEDIT ED04 10 10 100 20 _\n"
             ">EDIT ED05 10 40 100 20 _\n");
    struct Case {
        const char* tag;
        bool group;
    } cases[] = {{"ED01", true}, {"ED02", false}, {"ED03", false}, {"ED04", true}, {"ED05", false}};
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, z.Tag(c.tag)) << c.tag;
        EXPECT_EQ(c.group, (Style(z.Hwnd(c.tag)) & WS_GROUP) != 0) << c.tag;
        // The window style and the element's flag have to agree.
        EXPECT_EQ(c.group, (z.Tag(c.tag)->GetFlags() & kFlagTabGroup) != 0) << c.tag;
    }
}

// A DEFAULTFLAG line holds for the elements after it until the next one. EDGE was made before it
// and keeps its edge; MSKE comes after the reset to 0 and has one again.
TEST(KvEdit, FlagsComeFromDefaultFlagAndFlatFieldsHaveNoEdge)
{
    Wizard z(std::string(kHead) +
             ">EDIT EDGE 10 10 100 20 _\n"
             ">DEFAULTFLAG 0x2200\n"
             ">EDIT FLAT 10 40 100 20 _\n"
             ">DEFAULTFLAG 0\n"
             ">MASKEDIT MSKE 10 70 100 20 _\n");
    EXPECT_NE(0, ExStyle(z.Hwnd("EDGE")) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(0, ExStyle(z.Hwnd("FLAT")) & WS_EX_CLIENTEDGE);
    // Exactly the script's value: FLAT is the second entry field of its page, so no tab group flag
    // is added.
    EXPECT_EQ(0x2200u, z.Tag("FLAT")->GetFlags());
    EXPECT_NE(0, ExStyle(z.Hwnd("MSKE")) & WS_EX_CLIENTEDGE);
}

// Blanks before the text are skipped and those after it are kept. A single underscore stands for
// empty text, but "_x" is taken literally. Of the 120 characters in LONG the first 98 remain.
TEST(KvEdit, TheInitialTextIsTheRestOfTheLine)
{
    const std::string longText(120, 'x');
    Wizard z(std::string(kHead) +
             ">EDIT EMPT 10 10 100 20 _\n"
             ">EDIT WORD 10 40 100 20   Two words \n"
             ">EDIT LONG 10 70 100 20 " + longText + "\n"
             ">EDIT UNDR 10 100 100 20 _x\n"
             ">EDIT NONE 10 130 100 20\n"
             ">EDIT NEXT 10 160 100 20 next line\n");
    EXPECT_EQ("", z.Tag("EMPT")->Text());
    EXPECT_EQ("Two words ", z.Tag("WORD")->Text());
    EXPECT_EQ(std::string(98, 'x'), z.Tag("LONG")->Text());
    EXPECT_EQ("_x", z.Tag("UNDR")->Text());
    // An empty text never takes the next line.
    EXPECT_EQ("", z.Tag("NONE")->Text());
    EXPECT_EQ("next line", z.Tag("NEXT")->Text());
}

TEST(KvEdit, FocusSelectsTheWholeTextAndLeavingRaises1007)
{
    Wizard z(std::string(kHead) + ">EDIT FRST 10 10 100 20 Hello\n>EDIT SCND 10 40 100 20 World!\n");
    HWND first = z.Hwnd("FRST");
    HWND second = z.Hwnd("SCND");
    Listener heard;
    z.Tag("FRST")->AddListener(&heard);

    // Showing the page gave the first field the focus already.
    SetFocus(second);
    // Moving to the second field has already raised an event on the first, which must not count
    // below.
    heard.codes.clear();
    // Puts a bare caret into the text, so the full selection seen next can only come from gaining
    // the focus.
    SendMessageA(first, EM_SETSEL, 2, 2);
    SetFocus(first);
    ASSERT_EQ(first, GetFocus());
    EXPECT_EQ(std::make_pair(DWORD(0), DWORD(5)), Selection(first));
    // Gaining the focus raises nothing; only losing it does.
    EXPECT_TRUE(heard.codes.empty());

    SetFocus(second);
    // Leaving also drops the selection, so no two fields show one at the same time.
    EXPECT_EQ(std::make_pair(DWORD(0), DWORD(0)), Selection(first));
    EXPECT_EQ(std::make_pair(DWORD(0), DWORD(6)), Selection(second));
    ASSERT_EQ(1u, heard.codes.size());
    EXPECT_EQ(kEventFocusLost, heard.codes[0]);

    // A released key raises 1008 after the field has handled it.
    SetFocus(first);
    heard.codes.clear();
    SendMessageA(first, WM_KEYDOWN, VK_END, 1);
    // The two top bits say that the key was down and is now released, as in a real key-up message.
    SendMessageA(first, WM_KEYUP, VK_END, 0xC0000001);
    ASSERT_EQ(1u, heard.codes.size());
    EXPECT_EQ(kEventKeyUp, heard.codes[0]);
    // The caret behind "Hello" shows that the control itself has handled the End key.
    EXPECT_EQ(std::make_pair(DWORD(5), DWORD(5)), Selection(first));
}

TEST(KvEdit, TheRuleLimitsTheLength)
{
    Wizard z(std::string(kHead) +
             ">CONSTRAINT ZIPC 1 4 12\n"
             ">CONSTRAINT FREE 0 0 0\n"
             ">EDIT ZIPC 10 10 100 20 _\n"
             ">EDIT FREE 10 40 100 20 _\n"
             ">EDIT NONE 10 70 100 20 _\n"
             ">SETCONSTRAINT ZIPC ZIPC\n"
             ">SETCONSTRAINT FREE FREE\n");
    HWND zip = z.Hwnd("ZIPC");
    EXPECT_EQ(12, SendMessageA(zip, EM_GETLIMITTEXT, 0, 0));
    // A maximum of 0 means no limit from the rule, not a length of 0.
    EXPECT_EQ(32767, SendMessageA(z.Hwnd("FREE"), EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(nullptr, z.Tag("NONE")->GetConstraint());
    SetFocus(zip);
    // Sixteen characters are typed and the first twelve stay; the control drops the rest.
    Type(zip, "1234567890123456");
    EXPECT_EQ("123456789012", z.Tag("ZIPC")->Text());
}
