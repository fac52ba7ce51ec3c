// Check boxes, radio buttons and the groups, on real windows.
#include "ChoiceTestSupport.h"
#include "KvBasicGroup.h"
#include "KvChkGroupWindow.h"
#include "KvEdit.h"
#include "KvFont.h"
#include "KvGroupWindow.h"
#include "KvMultiGroup.h"
#include "KvStateButton.h"

#include <gtest/gtest.h>

namespace {

// Reads the element's state while its event is on the way.
class StateReader : public KvWind {
public:
    // Must be set before the reader is added as a listener, because OnEvent reads through it
    // without a null check.
    KvControl* control = nullptr;
    std::vector<long> seen;
    long OnEvent(KvWind*, int code, long) override
    {
        if (code == kEventStateChanged)
            seen.push_back(control->GetState());
        return 0;
    }
};

// hasAlt keeps two outcomes apart that alt alone would merge: no alternate value, and an alternate
// value that is empty. A cleared "^1" box with flags 2 gives true and "", a plain one gives false
// and "".
struct Collected {
    std::string value;
    bool hasAlt;
    std::string alt;
};

// GetValueAndAlt takes the address of altOut, so it can null the pointer to report that there is
// no alternate. The alt buffer starts uninitialised and is read only when the pointer is still
// set. Both texts are copied into strings before the local buffers go out of scope.
Collected Collect(KvWind* w)
{
    char value[256], alt[256];
    char* altOut = alt;
    w->GetValueAndAlt(value, sizeof value, &altOut, sizeof alt);
    return {value, altOut != nullptr, altOut ? altOut : ""};
}

// Tab typed on the window, with or without Shift held.
void TypeTab(HWND window, bool shift)
{
    // WM_CHAR carries a character but no Shift state, so Shift is put into this thread's keyboard
    // table, where the high bit 0x80 means that a key is down.
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE was = keys[VK_SHIFT];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // SendMessageA returns once the window procedure has handled the character, so the old Shift
    // byte can be put back right after it. Left in place, a held Shift would leak into later
    // keystrokes of the test.
    SendMessageA(window, WM_CHAR, '\t', 0);
    keys[VK_SHIFT] = was;
    SetKeyboardState(keys);
}

// Flags 257 make the group choose its first member at >ENDGROUP. The same kind of group with flags
// 0 starts without a choice, as WithoutPreselectionNothingIsChosen expects.
const char kSexGroup[] =
    ">GROUP SEXX 10 10 200 60 20 257\n"
    "\t>RADIOBUTTON -S01 10 10 80 20 21 0 0 Male\n"
    "\t>RADIOBUTTON -S02 +90 +0 +0 +0 22 0 0 Female\n"
    ">ENDGROUP\n";

}  // namespace

TEST(KvStateButton, ClickAndSpaceStoreTheStateThenTell)
{
    ScriptedHost s;
    // The caption ends at the '^' and what follows is the alternate value, so Text() below is
    // expected without "^1" but with its '*'.
    s.Run(">CHECKBOX VAGE 10 10 300 20 3 0 2 Check box to affirm you are 13 years of age or above.*^1\n");
    auto* box = s.Find<KvStateButton>("VAGE");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(KvStateButton::kCheckBox, box->Kind());
    EXPECT_TRUE(HasStyle(box->Hwnd(), WS_TABSTOP | BS_MULTILINE | BS_AUTOCHECKBOX));
    EXPECT_EQ("Check box to affirm you are 13 years of age or above.*", box->Text());
    StateReader reader;
    reader.control = box;
    box->AddListener(&reader);

    Click(box->Hwnd());
    EXPECT_EQ(1, box->GetState());
    EXPECT_TRUE(Checked(box->Hwnd()));
    PressSpace(box->Hwnd());
    EXPECT_EQ(0, box->GetState());
    EXPECT_FALSE(Checked(box->Hwnd()));
    Click(box->Hwnd());

    // Each change was stored before anyone heard of it.
    EXPECT_EQ((std::vector<long>{1, 0, 1}), reader.seen);
    ASSERT_EQ(3, s.host.Count(kEventStateChanged));
    EXPECT_EQ(box->StateArgument(), s.host.events.back().argument);   // the address of the state
    EXPECT_EQ(box, s.host.events.back().source);
    // A button holds the mouse capture while it is pressed. A null capture shows that the last
    // click ended with the button released.
    EXPECT_EQ(nullptr, GetCapture());
}

// Three results are compared for a state: Value(), the collected text and the alternate. With
// flags 2 a checked box yields its caption and a cleared one nothing, for both texts. With flags 0
// Value() is "1" or empty, while the collected text is the caption in either state. An alternate
// follows the state with flags 2 but stays "1" on a cleared box with flags 0.
TEST(KvStateButton, ValuesOfCheckedAndClearedBoxes)
{
    struct Case {
        const char* line;
        long state;
        const char* value;
        const char* collected;
        bool hasAlt;
        const char* alt;
    } cases[] = {
        {"2 Would you like to receive information from Brightvale partners?^1", 1,
         "Would you like to receive information from Brightvale partners?",
         "Would you like to receive information from Brightvale partners?", true, "1"},
        {"2 Would you like to receive information from Brightvale partners?^1", 0, "", "", true, ""},
        {"2 Plain", 0, "", "", false, ""},
        {"0 Interests", 1, "1", "Interests", false, ""},
        {"0 Interests", 0, "", "Interests", false, ""},   // the record gets the caption either way
        {"0 Personal && Reference^1", 0, "", "Personal && Reference", true, "1"},
    };
    for (const Case& c : cases) {
        ScriptedHost s;
        s.Run(std::string(">CHECKBOX CHK1 10 10 300 20 3 0 ") + c.line + "\n");
        auto* box = s.Find<KvStateButton>("CHK1");
        ASSERT_NE(nullptr, box) << c.line;
        box->SetState(c.state);
        EXPECT_EQ(c.state != 0, Checked(box->Hwnd())) << c.line;
        EXPECT_EQ(c.value, box->Value()) << c.line << " " << c.state;
        Collected v = Collect(box);
        EXPECT_EQ(c.collected, v.value) << c.line << " " << c.state;
        EXPECT_EQ(c.hasAlt, v.hasAlt) << c.line << " " << c.state;
        EXPECT_EQ(c.alt, v.alt) << c.line << " " << c.state;
    }
}

// The expected states depend on the first character: empty text or a leading '0' clears the box,
// so "0x" gives 0, and the other texts check it, so even "no" gives 1. A null pointer also checks
// the box, unlike empty text.
TEST(KvStateButton, RecordValuesSetTheState)
{
    struct Case {
        const char* text;
        long state;
    } cases[] = {{nullptr, 1}, {"", 0}, {"0", 0}, {"0x", 0}, {"1", 1}, {"x", 1}, {"no", 1}, {"T", 1}};
    ScriptedHost s;
    s.Run(">CHECKBOX CHK1 10 10 300 20 3 0 0 Box\n");
    auto* box = s.Find<KvStateButton>("CHK1");
    ASSERT_NE(nullptr, box);
    for (const Case& c : cases) {
        box->SetValue(c.text);
        EXPECT_EQ(c.state, box->GetState()) << (c.text ? c.text : "null");
        EXPECT_EQ(c.state != 0, Checked(box->Hwnd())) << (c.text ? c.text : "null");
    }
}

TEST(KvStateButton, KeyboardColoursAndAlignment)
{
    ScriptedHost s;
    s.Run(">CHECKBOX CHK1 10 10 300 20 3 0 0 Box \\x41\n>RADIOBUTTON RAD1 10 40 300 20 4 0 0 Radio\n");
    auto* box = s.Find<KvStateButton>("CHK1");
    auto* radio = s.Find<KvStateButton>("RAD1");
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, radio);
    EXPECT_EQ("Box \\x41", box->Text());   // state buttons take their caption as written
    EXPECT_TRUE(HasStyle(radio->Hwnd(), WS_TABSTOP | BS_AUTORADIOBUTTON));

    // The dialog manager sends WM_GETDLGCODE with the pending message in lParam. The radio button
    // claims the key with DLGC_WANTTAB when that message is a Tab; otherwise the Tab would be used
    // for dialog navigation and not arrive as a character.
    MSG tab = {radio->Hwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    LRESULT boxCode = SendMessageA(box->Hwnd(), WM_GETDLGCODE, 0, 0);
    EXPECT_TRUE(boxCode & DLGC_WANTCHARS);
    EXPECT_FALSE(boxCode & DLGC_WANTTAB);
    EXPECT_TRUE(SendMessageA(radio->Hwnd(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTTAB);
    // Asked without a Tab, a radio button answers as the window system knows it.
    EXPECT_EQ(DLGC_BUTTON | DLGC_RADIOBUTTON, SendMessageA(radio->Hwnd(), WM_GETDLGCODE, 0, 0));
    // A Down arrow must get the plain answer, without DLGC_WANTTAB or DLGC_WANTARROWS, so that
    // arrow keys stay available for moving between the radio buttons of a group.
    MSG down = {radio->Hwnd(), WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_EQ(DLGC_BUTTON | DLGC_RADIOBUTTON,
              SendMessageA(radio->Hwnd(), WM_GETDLGCODE, VK_DOWN, reinterpret_cast<LPARAM>(&down)));

    s.host.events.clear();
    // These buttons sit directly on the page, so their Tabs come out as events of the host. Inside
    // a choice group the group handles them and moves the focus itself.
    TypeTab(box->Hwnd(), false);
    TypeTab(radio->Hwnd(), true);
    ASSERT_EQ(2u, s.host.events.size());
    EXPECT_EQ(kEventTabForward, s.host.events[0].code);
    EXPECT_EQ(kEventTabBack, s.host.events[1].code);
    EXPECT_EQ(radio, s.host.events[1].source);

    // The parent's colour query: the page shows through.
    HDC dc = GetDC(box->Hwnd());
    // The mode is set to OPAQUE first, so the TRANSPARENT read back below has to come from the
    // message handler.
    SetBkMode(dc, OPAQUE);
    // Check boxes and radio buttons ask their parent for colours with WM_CTLCOLORSTATIC. The
    // returned brush paints their background, and NULL_BRUSH paints nothing.
    LRESULT brush = SendMessageA(s.host.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(box->Hwnd()));
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
    ReleaseDC(box->Hwnd(), dc);

    KvFont right("R", nullptr, 'R', 'T', 0, 0, 0);
    box->SetFont(&right);
    EXPECT_TRUE(HasStyle(box->Hwnd(), BS_LEFTTEXT | BS_TOP));
    KvFont left("L", nullptr, 'L', 'C', 0, 0, 0);
    box->SetFont(&left);   // nothing is taken away
    EXPECT_TRUE(HasStyle(box->Hwnd(), BS_LEFTTEXT | BS_TOP));
    radio->SetFont(&left);
    EXPECT_FALSE(HasStyle(radio->Hwnd(), BS_LEFTTEXT));
}

TEST(KvGroupWindow, ExclusiveChoiceLoadedByCaption)
{
    ScriptedHost s;
    s.Run(kSexGroup);
    auto* group = s.Find<KvGroupWindow>("SEXX");
    auto* male = s.Find<KvStateButton>("-S01");
    auto* female = s.Find<KvStateButton>("-S02");
    ASSERT_NE(nullptr, group);
    ASSERT_NE(nullptr, male);
    ASSERT_NE(nullptr, female);
    EXPECT_EQ(&s.host, s.interpreter.Container());
    EXPECT_EQ(group, female->Parent());
    EXPECT_EQ(group->Hwnd(), GetParent(female->Hwnd()));
    EXPECT_TRUE(HasStyle(group->Hwnd(), WS_TABSTOP | WS_VISIBLE));

    // Preselected at ENDGROUP.
    EXPECT_EQ(male, group->Selected());
    EXPECT_EQ(1, male->GetState());
    EXPECT_TRUE(Checked(male->Hwnd()));
    EXPECT_EQ("Male", Collect(group).value);
    ASSERT_EQ(1, s.host.Count(kEventGroupSelection));
    EXPECT_EQ(0, s.host.Count(kEventStateChanged));   // members' events end in the group

    s.host.events.clear();
    // The choice goes by caption: the group turns Female on, turns Male off and sends one
    // kEventGroupSelection instead of two state events.
    group->SetValue("Female");
    EXPECT_EQ(female, group->Selected());
    EXPECT_EQ(0, male->GetState());
    EXPECT_FALSE(Checked(male->Hwnd()));
    EXPECT_TRUE(Checked(female->Hwnd()));
    EXPECT_EQ("Female", Collect(group).value);
    EXPECT_EQ("1", group->Value());   // the member's own value: "1" without flag 0x2
    ASSERT_EQ(1u, s.host.events.size());
    EXPECT_EQ(kEventGroupSelection, s.host.events[0].code);
    // Cast to KvWind* before the conversion, because the argument carries the base-class address,
    // which need not equal the derived one.
    EXPECT_EQ(reinterpret_cast<long>(static_cast<KvWind*>(female)), s.host.events[0].argument);

    // The same again, or a text no member has: nothing happens.
    group->SetValue("Female");
    group->SetValue("Other");
    group->SetValue(nullptr);
    EXPECT_EQ(1u, s.host.events.size());

    Click(male->Hwnd());
    EXPECT_EQ(male, group->Selected());
    EXPECT_EQ(0, female->GetState());
    EXPECT_EQ(2, s.host.Count(kEventGroupSelection));
    Click(male->Hwnd());   // already chosen
    EXPECT_EQ(2, s.host.Count(kEventGroupSelection));
    EXPECT_EQ(0, s.host.Count(kEventStateChanged));
}

TEST(KvGroupWindow, WithoutPreselectionNothingIsChosen)
{
    ScriptedHost s;
    s.Run(">GROUP SEXX 10 10 200 60 20 0\n>RADIOBUTTON -S01 10 10 80 20 21 0 0 Male\n>ENDGROUP\n");
    auto* group = s.Find<KvGroupWindow>("SEXX");
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(nullptr, group->Selected());
    Collected v = Collect(group);
    EXPECT_EQ("", v.value);
    EXPECT_FALSE(v.hasAlt);
    EXPECT_EQ(0, s.host.Count(kEventGroupSelection));
}

TEST(KvGroupWindow, FocusPassesToTheChoiceAndTabLeavesTheGroup)
{
    ScriptedHost s;
    // Creation order is the tab order here: BEFO, SEXX, EMPT, AFTR. EMPT has flags 0 and so no
    // choice, which makes it the stop that has to be passed over.
    s.Run(">EDIT BEFO 10 200 100 20 _\n" + std::string(kSexGroup) +
          ">GROUP EMPT 10 100 200 40 30 0\n>RADIOBUTTON -E01 0 0 80 20 31 0 0 One\n>ENDGROUP\n"
          ">EDIT AFTR 10 240 100 20 _\n");
    KvWind* before = s.host.FindByTag("BEFO");
    KvWind* after = s.host.FindByTag("AFTR");
    auto* group = s.Find<KvGroupWindow>("SEXX");
    auto* empty = s.Find<KvGroupWindow>("EMPT");
    auto* female = s.Find<KvStateButton>("-S02");
    auto* one = s.Find<KvStateButton>("-E01");
    ASSERT_TRUE(before && after && group && empty && female && one);

    // Female is not the preselected member, so the focus landing on it shows that the group uses
    // the current choice rather than its first child.
    group->SetValue("Female");
    SetFocus(group->Hwnd());
    EXPECT_EQ(female->Hwnd(), GetFocus());
    // No choice yet: on to the next tab stop after the group.
    SetFocus(empty->Hwnd());
    EXPECT_EQ(after->Hwnd(), GetFocus());

    SetFocus(female->Hwnd());
    TypeTab(female->Hwnd(), false);
    EXPECT_EQ(after->Hwnd(), GetFocus());   // past the group, and past the next one that has no choice
    SetFocus(female->Hwnd());
    TypeTab(female->Hwnd(), true);
    EXPECT_EQ(before->Hwnd(), GetFocus());
    EXPECT_EQ(0, s.host.Count(kEventTabForward) + s.host.Count(kEventTabBack));
}

TEST(KvChkGroupWindow, OneTooManyBeepsAndIsClearedSilently)
{
    ScriptedHost s;
    s.Run(">CHECKGROUP INTR 10 10 300 100 40 0 7 2\n"
          "\t>CHECKBOX CI01 0 0 90 20 41 0 2 One\n"
          "\t>CHECKBOX CI02 0 25 90 20 42 0 2 Two\n"
          "\t>CHECKBOX CI03 0 50 90 20 43 0 2 Three\n"
          ">ENDGROUP\n");
    auto* group = s.Find<KvChkGroupWindow>("INTR");
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(2, group->Maximum());
    EXPECT_EQ(7, group->Extra());
    auto* third = s.Find<KvStateButton>("CI03");
    ASSERT_NE(nullptr, third);
    Listener listener;
    third->AddListener(&listener);

    // One and Two reach the maximum of 2. The third click would make 3, so the group clears that
    // same box again and leaves the other two on.
    Click(s.host.FindByTag("CI01")->Hwnd());
    Click(s.host.FindByTag("CI02")->Hwnd());
    Click(third->Hwnd());
    EXPECT_EQ(0, third->GetState());
    EXPECT_FALSE(Checked(third->Hwnd()));
    EXPECT_EQ(1u, listener.codes.size());   // the click, and nothing for the clearing
    EXPECT_TRUE(s.host.events.empty());     // nothing reaches the page
    EXPECT_EQ("One", s.host.FindByTag("CI01")->Value());

    // Room again after one is cleared.
    Click(s.host.FindByTag("CI01")->Hwnd());
    Click(third->Hwnd());
    EXPECT_EQ(1, third->GetState());
    Collected v = Collect(group);
    EXPECT_EQ("", v.value);
    EXPECT_FALSE(v.hasAlt);

    // Its focus goes beyond it.
    s.Run(">EDIT AFTR 10 240 100 20 _\n");
    // AFTR was created after the group, so it is the next tab stop. The group does not hand the
    // focus to its own check boxes.
    SetFocus(group->Hwnd());
    EXPECT_EQ(s.host.FindByTag("AFTR")->Hwnd(), GetFocus());
}

// Value() joins the values of the checked members in creation order with no separator: C clicked
// before A still gives "AC".
TEST(KvMultiGroup, ValueInMemberOrderAndLoadInTextOrder)
{
    ScriptedHost s;
    s.Run(">MULTIGROUP MULT 10 10 300 100 50 0x100\n"
          "\t>CHECKBOX -M_A 0 0 40 20 51 0 2 A\n"
          "\t>CHECKBOX -M_B 50 0 40 20 52 0 2 B\n"
          "\t>CHECKBOX -M_C 100 0 40 20 53 0 2 C\n"
          ">ENDGROUP\n"
          ">MULTIGROUP FLAT 10 200 300 100 60 0x2000\n>ENDGROUP\n");
    auto* group = s.Find<KvMultiGroup>("MULT");
    ASSERT_NE(nullptr, group);
    EXPECT_TRUE(HasStyle(group->Hwnd(), WS_BORDER | WS_TABSTOP));
    EXPECT_FALSE(HasStyle(s.host.FindByTag("FLAT")->Hwnd(), WS_BORDER));

    Click(s.host.FindByTag("-M_C")->Hwnd());
    Click(s.host.FindByTag("-M_A")->Hwnd());
    EXPECT_EQ("AC", group->Value());
    Collected v = Collect(group);
    EXPECT_EQ("AC", v.value);
    EXPECT_FALSE(v.hasAlt);
    char cut[2];
    EXPECT_STREQ("A", group->GetValue(cut, sizeof cut));

    // Loading: clear the members, then the text turns them on front to back.
    for (const char* tag : {"-M_A", "-M_B", "-M_C"})
        static_cast<KvStateButton*>(s.host.FindByTag(tag))->SetState(0);
    s.host.events.clear();
    // C is matched at the front of the text, then A from what remains. The events therefore come
    // as C, A, while Value() reads in member order, "AC".
    group->SetValue("CA");
    EXPECT_EQ("AC", group->Value());
    ASSERT_EQ(2u, s.host.events.size());
    EXPECT_EQ(s.host.FindByTag("-M_C"), s.host.events[0].source);
    EXPECT_EQ(s.host.FindByTag("-M_A"), s.host.events[1].source);

    // Members the text does not name keep their state; the match stops at text no member starts.
    static_cast<KvStateButton*>(s.host.FindByTag("-M_B"))->SetState(1);
    // A matches, X stops the scan, and the C behind it is not reached. C still shows in "ABC"
    // because the earlier "CA" left it on.
    group->SetValue("AXC");
    EXPECT_EQ("ABC", group->Value());
    static_cast<KvStateButton*>(s.host.FindByTag("-M_C"))->SetState(0);
    group->SetValue("");
    group->SetValue(nullptr);
    EXPECT_EQ("AB", group->Value());
}

TEST(KvBasicGroup, IndependentMembersAndHiddenGroups)
{
    ScriptedHost s;
    s.Run(">BASICGROUP -HID 10 10 300 100 70 0x20000 the rest of the line is read and dropped >CAPTION\n"
          "\t>CHECKBOX HID1 0 0 90 20 71 0 2 Inside\n"
          ">ENDGROUP\n"
          ">CHECKBOX OUT1 0 200 90 20 72 0 2 Outside\n");
    auto* group = s.Find<KvBasicGroup>("-HID");
    ASSERT_NE(nullptr, group);
    EXPECT_FALSE(HasStyle(group->Hwnd(), WS_VISIBLE));
    EXPECT_TRUE(HasStyle(group->Hwnd(), WS_TABSTOP));
    EXPECT_EQ(0x20000u, group->GetFlags());
    KvWind* inside = s.host.FindByTag("HID1");
    ASSERT_NE(nullptr, inside);
    EXPECT_EQ(group, inside->Parent());
    EXPECT_EQ(&s.host, s.host.FindByTag("OUT1")->Parent());

    Click(inside->Hwnd());
    EXPECT_EQ(1, s.host.Count(kEventStateChanged));   // a basic group passes its members' events on
    group->SetValue("Inside");
    // The group adds no text of its own; "Inside" comes from the member, which the click checked.
    // SetValue on the group changes neither.
    Collected v = Collect(group);
    EXPECT_EQ("", v.value);
    EXPECT_FALSE(v.hasAlt);
    EXPECT_EQ("Inside", inside->Value());
}

TEST(KvGroupWindow, ASecondEndGroupFinishesTheInnerGroupAgain)
{
    ScriptedHost s;
    // Two groups are opened but one >ENDGROUP is run, so OUTR is still the container when Run
    // returns. The interpreter keeps it for the next script.
    s.Run(">BASICGROUP OUTR 0 0 300 200 40 0\n"
          "\t>GROUP SEXX 10 10 200 60 20 257\n"
          "\t\t>RADIOBUTTON -S01 10 10 80 20 21 0 0 Male\n"
          "\t\t>RADIOBUTTON -S02 +90 +0 +0 +0 22 0 0 Female\n"
          "\t>ENDGROUP\n");
    auto* outer = s.Find<KvBasicGroup>("OUTR");
    auto* group = s.Find<KvGroupWindow>("SEXX");
    auto* male = s.Find<KvStateButton>("-S01");
    auto* female = s.Find<KvStateButton>("-S02");
    ASSERT_TRUE(outer && group && male && female);
    EXPECT_EQ(male, group->Selected());   // finished once: the first member preselected
    EXPECT_EQ(outer, s.interpreter.Container());

    // Moves the choice away from the preselected member; otherwise finishing the group again would
    // leave no trace.
    group->SetValue("Female");
    ASSERT_EQ(female, group->Selected());
    s.Run(">ENDGROUP\n>EDIT AFTR 10 240 100 20 _\n");
    // The group created last is finished again, and the outer group is left.
    EXPECT_EQ(male, group->Selected());
    EXPECT_EQ(0, female->GetState());
    EXPECT_EQ(&s.host, s.interpreter.Container());
    ASSERT_NE(nullptr, s.host.FindByTag("AFTR"));
    EXPECT_EQ(s.host.Hwnd(), GetParent(s.host.FindByTag("AFTR")->Hwnd()));
}
