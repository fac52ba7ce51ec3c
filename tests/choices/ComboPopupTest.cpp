// Lists and popup menus filled from script lists, on real windows.
#include "ChoiceTestSupport.h"
#include "Constraint.h"
#include "ConstraintList.h"
#include "KvCombo.h"
#include "KvPopup.h"
#include "KvStringTable.h"
#include "MessageBoxNotifier.h"
#include "StringTableMgr.h"

#include <gtest/gtest.h>

namespace {

// Tests refer to these entries by position, so inserting or moving a line changes the numbers they
// expect. In State the prompt is 0, "AL" is 2, the dashes are 3 and "CA" is 4. In Colours the
// "->Warm" and "--" lines take up a number too, which makes "Blue" state 5 and menu item 6.
const char kLists[] =
    ">LIST State\n"
    "Click to Select\n"
    "Outside USA/Canada\n"
    "AL\n"
    "--------\n"
    "CA\n"
    ">LIST Dashes\n"
    "-- choose --\n"
    "One\n"
    ">LIST Coded\n"
    "Select^\n"
    "Red^R\n"
    "Green\n"
    ">LIST Loc\n"
    "Local\n"
    "USA/Canada - Toll-Free\n"
    ">LIST Colours\n"
    "Colours\n"
    "->Warm\n"
    "Red\n"
    "Orange\n"
    "--\n"
    "Blue\n"
    ">LIST Nothing\n"
    ">CMNT\n";

// hasAlt keeps "no alternate value" apart from "an alternate value that is empty"; the text alone
// would be "" in both cases.
struct Value {
    std::string value;
    bool hasAlt;
    std::string alt;
};

// The element gets the address of altOut, not just the buffer, and sets the pointer to null when
// it has no alternate value. The buffer is therefore read only while the pointer is still set. An
// entry "Select^" comes back as hasAlt true with an empty alt.
Value ValueAndAlt(KvWind* w)
{
    char value[256], alt[256];
    char* altOut = alt;
    w->GetValueAndAlt(value, sizeof value, &altOut, sizeof alt);
    return {value, altOut != nullptr, altOut ? altOut : ""};
}

// The user moves the selection one entry down, as the arrow key does.
void ArrowDown(KvCombo* combo)
{
    // SendMessage runs the control's window procedure before it returns, so the new selection and
    // the events it causes can be checked on the next line without a message loop.
    SendMessageA(combo->Hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    // The top two bits say that the key was down before and is now being released; the low 1 is
    // the repeat count.
    SendMessageA(combo->Hwnd(), WM_KEYUP, VK_DOWN, static_cast<LPARAM>(0xC0000001u));
}

// A rule with or without the required bit, attached to the element.
void Require(ScriptedHost& s, KvWind* element, bool required)
{
    // The rule goes through the script first because FindConstraint can only find it by name
    // afterwards. The two names keep the required and the optional rule apart. ASSERT_NE needs a
    // function that returns void, which is why the rule is attached here and not returned.
    s.Run(required ? ">CONSTRAINT REQD 1 0 0\n" : ">CONSTRAINT OPTN 0 0 0\n");
    Constraint* rule = ConstraintList::Instance().FindConstraint(required ? "REQD" : "OPTN");
    ASSERT_NE(nullptr, rule);
    element->SetConstraint(rule);
}

}  // namespace

TEST(KvCombo, FillsFromItsListWithThePromptSelected)
{
    ScriptedHost s;
    s.Run(std::string(kLists) + ">COMBO State STAT 20 30 200 150 7 0 0 _\n");
    auto* combo = s.Find<KvCombo>("STAT");
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ("State", combo->GetName());
    EXPECT_EQ(5, combo->EntryCount());
    EXPECT_EQ(0, combo->GetState());
    EXPECT_EQ("Click to Select", combo->Prompt());
    EXPECT_EQ("Click to Select", combo->Value());
    EXPECT_EQ(7, combo->GetControlId());
    EXPECT_TRUE(HasStyle(combo->Hwnd(), WS_TABSTOP));
    // The combo type is a number in the two lowest style bits (simple 1, drop-down 2, drop-down
    // list 3), not a set of flags, so it is masked out and compared as a whole.
    EXPECT_EQ(CBS_DROPDOWNLIST, GetWindowLongA(combo->Hwnd(), GWL_STYLE) & 3);
    RECT r = RectInParent(combo->Hwnd());
    EXPECT_EQ(20, r.left);
    EXPECT_EQ(30, r.top);
    // "_" is no empty text for a combo: no entry has it, so nothing changes.
    EXPECT_EQ("_", combo->InitialText());

    // The flags of this line are 0. Without flag 0x4 the element reports no alternate value at
    // all, rather than an empty one.
    Value v = ValueAndAlt(combo);
    EXPECT_EQ("Click to Select", v.value);
    EXPECT_FALSE(v.hasAlt);

    combo->SetValue("AL");
    EXPECT_EQ(2, combo->GetState());
    combo->SetValue("Nowhere");   // not in the list, not editable
    EXPECT_EQ("AL", combo->Value());
    combo->SetValue(nullptr);
    EXPECT_EQ("AL", combo->Value());
    combo->SetState(99);          // kept within the list
    EXPECT_EQ(4, combo->GetState());
    EXPECT_EQ("CA", combo->Value());
}

TEST(KvCombo, UserChoiceStoresTheStateThenTellsThePage)
{
    ScriptedHost s;
    s.Run(std::string(kLists) + ">COMBO State STAT 20 30 200 150 7 0 0 _\n");
    auto* combo = s.Find<KvCombo>("STAT");
    ASSERT_NE(nullptr, combo);
    // Whatever was recorded while the script built the page is dropped, so the count of two below
    // belongs to the key press alone.
    s.host.events.clear();
    ArrowDown(combo);
    // The order matters as well as the count: by the time the page hears of the choice, the stored
    // state must already be the new one. For a combo both events carry the index counted from 0,
    // here 1.
    ASSERT_EQ(2u, s.host.events.size());
    EXPECT_EQ(kEventStateChanged, s.host.events[0].code);
    EXPECT_EQ(1, s.host.events[0].argument);
    EXPECT_EQ(kEventListChoice, s.host.events[1].code);
    EXPECT_EQ(1, s.host.events[1].argument);
    EXPECT_EQ(combo, s.host.events[1].source);
    EXPECT_EQ("Outside USA/Canada", combo->Value());
    // Twelve characters hold any 32-bit number in decimal with its sign and closing zero, as in
    // "-2147483648". GetState returns the state and also writes it as text here.
    char text[12];
    EXPECT_EQ(1, combo->GetState(text));
    EXPECT_STREQ("1", text);
}

TEST(KvCombo, AlternateValuesAndTheCheckStyleFirstEntry)
{
    ScriptedHost s;
    // The number before the final text holds the flags: 0x4 gives CODE its alternate values, and
    // 0x2 makes LOCA a check-style list.
    s.Run(std::string(kLists) + ">COMBO Coded CODE 0 0 100 90 1 0 4 _\n>COMBO Loc LOCA 0 30 200 90 2 0 2 _\n");
    auto* coded = s.Find<KvCombo>("CODE");
    auto* loc = s.Find<KvCombo>("LOCA");
    ASSERT_NE(nullptr, coded);
    ASSERT_NE(nullptr, loc);

    // The caret splits an entry into the text shown and its alternate. "Select^" has an empty
    // alternate, "Red^R" gives "R", and "Green" without a caret stands for itself.
    struct Case {
        long index;
        const char* value;
        const char* alt;
    } cases[] = {{0, "Select", ""}, {1, "Red", "R"}, {2, "Green", "Green"}};
    for (const Case& c : cases) {
        coded->SetState(c.index);
        Value v = ValueAndAlt(coded);
        EXPECT_EQ(c.value, v.value) << c.index;
        ASSERT_TRUE(v.hasAlt) << c.index;
        EXPECT_EQ(c.alt, v.alt) << c.index;
    }
    EXPECT_EQ("Select", coded->Prompt());

    // Flag 0x2: the first entry means no value, and there is no prompt;
    // the record still gets the entry shown.
    EXPECT_EQ("", loc->Prompt());
    EXPECT_EQ("", loc->Value());
    EXPECT_EQ("Local", ValueAndAlt(loc).value);
    EXPECT_FALSE(ValueAndAlt(loc).hasAlt);
    loc->SetState(1);
    EXPECT_EQ("USA/Canada - Toll-Free", loc->Value());
    EXPECT_EQ("USA/Canada - Toll-Free", ValueAndAlt(loc).value);
}

TEST(KvCombo, CheckStyleListWithAlternateValuesCollectsTheShownEntry)
{
    ScriptedHost s;
    // Flags 6 are 0x2 and 0x4 together, so both rules apply to the same first entry.
    s.Run(std::string(kLists) + ">LIST Pair\nNone^N\nSome^S\n>COMBO Pair PAIR 0 0 100 90 1 0 6 _\n");
    auto* pair = s.Find<KvCombo>("PAIR");
    ASSERT_NE(nullptr, pair);
    // The columns value and collected differ only for entry 0: Value() says "" because the first
    // entry means no choice, while GetValueAndAlt still hands out "None" and "N". From entry 1 on,
    // both give "Some".
    struct Case {
        long index;
        const char* value;
        const char* collected;
        const char* alt;
    } cases[] = {{0, "", "None", "N"}, {1, "Some", "Some", "S"}};
    for (const Case& c : cases) {
        pair->SetState(c.index);
        EXPECT_EQ(c.value, pair->Value()) << c.index;
        Value v = ValueAndAlt(pair);
        EXPECT_EQ(c.collected, v.value) << c.index;
        ASSERT_TRUE(v.hasAlt) << c.index;
        EXPECT_EQ(c.alt, v.alt) << c.index;
    }
}

TEST(KvCombo, InitialTextEditableListsAndDefaultFlags)
{
    ScriptedHost s;
    // The first combo's text ends in two blanks and must still match entry 1. The default flag is
    // set after that combo is made, so it reaches only the second one, and it is put back to 0 at
    // the end.
    s.Run(std::string(kLists) +
          ">COMBO Loc LOCA 0 0 200 90 1 0 2 USA/Canada - Toll-Free  \n"
          ">DEFAULTFLAG 0x100\n"
          ">COMBO State OPEN 0 30 200 90 2 0 1 Typed by the script\n"
          ">DEFAULTFLAG 0\n");
    auto* loc = s.Find<KvCombo>("LOCA");
    auto* open = s.Find<KvCombo>("OPEN");
    ASSERT_NE(nullptr, loc);
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(1, loc->GetState());
    EXPECT_EQ(0x2u, loc->GetFlags());

    // The default flag is joined to the line's own flags: 0x100 and 0x1 give 0x101. Flag 0x1 is
    // what makes the list editable, so a text that matches no entry is kept.
    EXPECT_EQ(0x101u, open->GetFlags());
    EXPECT_EQ(CBS_DROPDOWN, GetWindowLongA(open->Hwnd(), GWL_STYLE) & 3);
    EXPECT_EQ("Typed by the script", open->Value());
    // Reading the state of typed text keeps the text.
    EXPECT_EQ(-1, open->GetState());
    EXPECT_EQ("Typed by the script", open->Value());
    // A text that is in the list selects its entry even in an editable combo, so the state goes
    // from -1 to 2.
    open->SetValue("AL");
    EXPECT_EQ(2, open->GetState());
    EXPECT_EQ("AL", open->Value());

    // The user types over the chosen entry: reading the state keeps what was typed.
    HWND edit = FindWindowExA(open->Hwnd(), nullptr, "Edit", nullptr);
    // A drop-down combo keeps its typed text in a child window of class "Edit"; keys have to go
    // there, not to the combo itself.
    ASSERT_NE(nullptr, edit);
    // Selecting everything makes the first character replace "AL"; otherwise the typed letters
    // would be added to it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    for (char c : std::string("Typed"))
        SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    EXPECT_EQ("Typed", open->Text());
    // The call is made for its side effects, so its result is not used: looking up the state must
    // not put "AL" back over the typed text.
    open->GetState();
    EXPECT_EQ("Typed", open->Value());
}

TEST(KvCombo, RequiredRuleRejectsThePromptAndDashes)
{
    struct Case {
        const char* list;
        unsigned flags;
        long index;
        bool valid;
        int messages;
    } cases[] = {
        {"State", 0, 0, false, 1},   // the prompt
        {"State", 0, 3, false, 1},   // "--------"
        {"State", 0, 2, true, 0},
        {"Dashes", 0, 0, false, 2},  // the prompt, and it begins with "--"
        {"Dashes", 0, 1, true, 0},
        {"Loc", 2, 0, false, 1},     // first entry of a check-style list: empty
        {"Loc", 2, 1, true, 0},
    };
    // A fresh host for each case starts with no notices, so the message count is that of a single
    // Validate call.
    for (const Case& c : cases) {
        ScriptedHost s;
        s.Run(std::string(kLists) + ">COMBO " + c.list + " LIST 0 0 200 90 1 0 " + std::to_string(c.flags) + " _\n");
        auto* combo = s.Find<KvCombo>("LIST");
        ASSERT_NE(nullptr, combo) << c.list;
        Require(s, combo, true);
        // The entry is chosen after the rule is attached, so the verdict depends on the selection
        // at the time of Validate.
        combo->SetState(c.index);
        EXPECT_EQ(c.valid, combo->Validate()) << c.list << " " << c.index;
        ASSERT_EQ(static_cast<std::size_t>(c.messages), s.notices.notices.size()) << c.list << " " << c.index;
        for (const Notice& n : s.notices.notices) {
            EXPECT_EQ("A selection must be made from the " + std::string(c.list) + " list", n.text);
            EXPECT_EQ("Required", n.caption);
        }
    }

    // A rule without the required bit, or none, lets every entry through.
    ScriptedHost s;
    // The prompt stays selected through both checks. The same entry fails in the first case above,
    // so only the missing rule or missing bit can let it through.
    s.Run(std::string(kLists) + ">COMBO State STAT 0 0 200 90 1 0 0 _\n");
    auto* combo = s.Find<KvCombo>("STAT");
    ASSERT_NE(nullptr, combo);
    EXPECT_TRUE(combo->Validate());
    Require(s, combo, false);
    EXPECT_TRUE(combo->Validate());
    EXPECT_TRUE(s.notices.notices.empty());
}

TEST(KvCombo, TheScriptsTablesReplaceTheTexts)
{
    ScriptedHost s;
    // Entry 7 replaces the message and entry 2 the caption. The text starts right after the
    // number, so its leading blank is kept. The list's name goes in for %s, %% becomes one percent
    // sign, and %d stays as it is because no argument is ever read for it.
    s.Run(std::string(kLists) +
          ">STRINGTABLE CNST ENGL\n7 Pick from %s, 100%% of the time %d\n2 Wait\n"
          ">COMBO State STAT 0 0 200 90 1 0 0 _\n");
    auto* combo = s.Find<KvCombo>("STAT");
    ASSERT_NE(nullptr, combo);
    Require(s, combo, true);
    EXPECT_FALSE(combo->Validate());
    ASSERT_EQ(1u, s.notices.notices.size());
    // The table's text is never a format: only its %s is filled.
    EXPECT_EQ(" Pick from State, 100% of the time %d", s.notices.notices[0].text);
    EXPECT_EQ(" Wait", s.notices.notices[0].caption);
}

TEST(KvCombo, TheMessageReachesTheUserInABox)
{
    ScriptedHost s;
    s.Run(std::string(kLists) + ">COMBO State STAT 0 0 200 90 1 0 0 _\n");
    auto* combo = s.Find<KvCombo>("STAT");
    ASSERT_NE(nullptr, combo);
    Require(s, combo, true);
    // Install hands back the notifier that was in place, which is kept so that it can be put back
    // after the box has been shown.
    ConstraintNotifier* recording = ConstraintNotifier::Install(&MessageBoxNotifier::Instance());
    bool valid;
    std::vector<BoxWatcher::Box> boxes;
    {
        // The watcher has to exist before Validate, which does not return while its box is open.
        // The boxes are copied out because the watcher ends with this block.
        BoxWatcher watcher;
        valid = combo->Validate();
        boxes = watcher.boxes;
    }
    // The old notifier returns before any check is made: a failing ASSERT leaves the test at once
    // and would otherwise leave real boxes switched on for later tests.
    ConstraintNotifier::Install(recording);
    EXPECT_FALSE(valid);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Required", boxes[0].caption);
    EXPECT_EQ("A selection must be made from the State list", boxes[0].text);
    EXPECT_EQ(nullptr, boxes[0].owner);
}

TEST(KvCombo, MissingOrEmptyLists)
{
    ScriptedHost s;
    // The counter is compared by its growth, so elements counted as missing before this script do
    // not matter.
    int missingBefore = s.interpreter.MissingElements();
    s.Run(std::string(kLists) +
          ">COMBO Nope GONE 0 0 200 90 1 0 0 text\n"
          ">POPUP Nope GONP 0 0 200 90 1 1 0 text\n"
          ">COMBO Nothing NONE 0 30 200 90 1 0 0 _\n"
          ">POPUP Nothing NOPP 0 60 100 20 1 1 0 Empty\n");
    EXPECT_EQ(nullptr, s.host.FindByTag("GONE"));
    EXPECT_EQ(nullptr, s.host.FindByTag("GONP"));
    // Only the two lines naming the unknown list "Nope" count. A list that exists but has no
    // entries still makes its elements.
    EXPECT_EQ(missingBefore + 2, s.interpreter.MissingElements());
    auto* none = s.Find<KvCombo>("NONE");
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(-1, none->GetState());   // no entry to select
    EXPECT_EQ("", none->Value());

    // An empty menu is never opened: the press returns at once.
    auto* empty = s.Find<KvPopup>("NOPP");
    ASSERT_NE(nullptr, empty);
    // The button is given the default look first, so that the last check proves the press took it
    // away even though no menu came up.
    SendMessageA(empty->Hwnd(), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    s.host.events.clear();
    Click(empty->Hwnd());
    EXPECT_TRUE(s.host.events.empty());
    EXPECT_EQ("Empty", empty->Text());
    EXPECT_EQ(BS_PUSHBUTTON, GetWindowLongA(empty->Hwnd(), GWL_STYLE) & BS_TYPEMASK);
}

TEST(KvPopup, MenuFromTheListWithSubmenusAndNumbers)
{
    ScriptedHost s;
    s.Run(std::string(kLists) + ">POPUP Colours COLR 10 10 100 20 5 1 0 _\n");
    auto* popup = s.Find<KvPopup>("COLR");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("Colours", popup->GetName());
    EXPECT_EQ("Colours", popup->Text());
    EXPECT_EQ("Colours", popup->Prompt());
    // Only lines that can be chosen count: Colours, Red, Orange and Blue. "->Warm" opens a submenu
    // and "--" closes it.
    EXPECT_EQ(4, popup->ItemCount());
    EXPECT_TRUE(HasStyle(popup->Hwnd(), WS_TABSTOP));

    HMENU top = popup->Menu();
    // The top level shows Colours, Warm and Blue. The closing "--" leaves no row of its own, so
    // Blue is at position 2 although its number is 6.
    ASSERT_EQ(3, GetMenuItemCount(top));
    EXPECT_EQ(1u, GetMenuItemID(top, 0));
    HMENU warm = GetSubMenu(top, 1);
    ASSERT_NE(nullptr, warm);
    char text[32];
    // The row is looked up by position; taken as a command number, 1 would mean "Colours". The
    // text must have lost its "->".
    GetMenuStringA(top, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ("Warm", text);
    ASSERT_EQ(2, GetMenuItemCount(warm));
    EXPECT_EQ(3u, GetMenuItemID(warm, 0));
    EXPECT_EQ(4u, GetMenuItemID(warm, 1));
    EXPECT_EQ(6u, GetMenuItemID(top, 2));
}

TEST(KvPopup, ChoosingInTheRealMenu)
{
    // No row is marked when the menu opens. Three downs go to Colours, Warm and Blue, which is
    // item 6 and state 5. In the second case two downs reach Warm, right opens it with Red marked,
    // and one more down gives Orange, item 4 and state 3.
    struct Case {
        std::vector<WPARAM> keys;
        long state;
        long item;
        const char* caption;
    } cases[] = {
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 5, 6, "Blue"},
        {{VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, 3, 4, "Orange"},
    };
    for (const Case& c : cases) {
        ScriptedHost s;
        s.Run(std::string(kLists) + ">POPUP Colours COLR 10 10 100 20 5 1 0 _\n");
        auto* popup = s.Find<KvPopup>("COLR");
        ASSERT_NE(nullptr, popup);
        SendMessageA(popup->Hwnd(), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
        s.host.events.clear();
        {
            // The keys must be queued before the click, because the click does not come back until
            // the menu's own loop has ended.
            MenuKeys keys(popup->Hwnd(), c.keys);
            Click(popup->Hwnd(), 5, 5);
        }
        EXPECT_EQ(c.state, popup->GetState()) << c.caption;
        EXPECT_EQ(c.caption, popup->Text());
        ASSERT_EQ(2u, s.host.events.size()) << c.caption;
        EXPECT_EQ(kEventStateChanged, s.host.events[0].code);
        EXPECT_EQ(c.state, s.host.events[0].argument);
        EXPECT_EQ(kEventListChoice, s.host.events[1].code);
        // Unlike a combo, a popup sends two different numbers: the state counts from 0, while the
        // choice carries the menu item, which is one higher.
        EXPECT_EQ(c.item, s.host.events[1].argument);
        // The press was not the button's: not pushed, and no default look.
        EXPECT_FALSE(Pushed(popup->Hwnd()));
        EXPECT_EQ(BS_PUSHBUTTON, GetWindowLongA(popup->Hwnd(), GWL_STYLE) & BS_TYPEMASK);
    }
}

TEST(KvPopup, StateCaptionAndAlternateValues)
{
    ScriptedHost s;
    s.Run(std::string(kLists) +
          ">LIST CodedMenu\nPick^0\n->More\nDeep^d\n--\nPlain\n"
          ">POPUP CodedMenu CMEN 10 10 100 20 5 1 4 Choose one\n"
          ">POPUP Colours COLR 10 40 100 20 6 1 0 _\n");
    auto* coded = s.Find<KvPopup>("CMEN");
    auto* colours = s.Find<KvPopup>("COLR");
    ASSERT_NE(nullptr, coded);
    ASSERT_NE(nullptr, colours);
    // With alternate values the line's caption stays until a choice.
    EXPECT_EQ("Choose one", coded->Text());
    // The popup's prompt is the raw first line, caret part included, whereas a combo's prompt
    // stops before the caret.
    EXPECT_EQ("Pick^0", coded->Prompt());

    // Items count each line of the list: Pick 1, More 2, Deep 3, the closing dashes 4, Plain 5.
    // The caption loses the part from the caret on, and "Plain" serves as its own alternate.
    struct Case {
        int item;
        const char* caption;
        const char* alt;
    } cases[] = {{3, "Deep", "d"}, {5, "Plain", "Plain"}, {1, "Pick", "0"}};
    for (const Case& c : cases) {
        SendMessageA(coded->Hwnd(), WM_COMMAND, static_cast<WPARAM>(c.item), 0);   // as the menu sends it
        EXPECT_EQ(c.item - 1, coded->GetState()) << c.item;
        Value v = ValueAndAlt(coded);
        EXPECT_EQ(c.caption, v.value) << c.item;
        ASSERT_TRUE(v.hasAlt);
        EXPECT_EQ(c.alt, v.alt) << c.item;
    }
    EXPECT_FALSE(ValueAndAlt(colours).hasAlt);

    // A check-style popup: state 0 is no value, yet the record gets the caption.
    s.Run(">POPUP CodedMenu CHKM 10 70 100 20 7 1 6 Choose one\n");
    auto* checked = s.Find<KvPopup>("CHKM");
    ASSERT_NE(nullptr, checked);
    // Choose takes the item number, so item 1 gives state 0, the state that a check-style element
    // reads as no value.
    checked->Choose(1);
    EXPECT_EQ("", checked->Value());
    Value first = ValueAndAlt(checked);
    EXPECT_EQ("Pick", first.value);
    ASSERT_TRUE(first.hasAlt);
    EXPECT_EQ("0", first.alt);

    // State 2 stands for item 3, which lies inside the submenu; the caption is found there just as
    // on the top level.
    colours->SetState(2);
    EXPECT_EQ("Red", colours->Text());
    colours->SetState(1);   // no item 2: the caption stays
    EXPECT_EQ("Red", colours->Text());
    // The state is stored even when it names no item that can be chosen, so state and caption can
    // disagree.
    EXPECT_EQ(1, colours->GetState());
    colours->SetValue("Shown");   // without flag 0x2 the text is the caption
    EXPECT_EQ("Shown", colours->Text());
    EXPECT_EQ(1, colours->GetState());
    s.host.events.clear();
    SendMessageA(colours->Hwnd(), WM_COMMAND, 801, 0);   // beyond the items that can be chosen
    EXPECT_TRUE(s.host.events.empty());
}

TEST(KvPopup, RequiredRuleAndThePrompt)
{
    ScriptedHost s;
    s.Run(std::string(kLists) + ">POPUP Colours COLR 10 10 100 20 5 1 0 _\n");
    auto* popup = s.Find<KvPopup>("COLR");
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->Validate());   // no rule
    Require(s, popup, true);
    EXPECT_FALSE(popup->Validate());
    ASSERT_EQ(1u, s.notices.notices.size());
    EXPECT_EQ("A selection must be made from the Colours popup menu", s.notices.notices[0].text);
    EXPECT_EQ("Required", s.notices.notices[0].caption);
    // Item 6 changes the caption to "Blue", which no longer equals the prompt "Colours", and so
    // the rule is met.
    popup->Choose(6);
    EXPECT_TRUE(popup->Validate());
    popup->SetText("");   // an empty caption is no prompt
    EXPECT_TRUE(popup->Validate());
    // The one notice is from the failed check above; a check that passes reports nothing.
    EXPECT_EQ(1u, s.notices.notices.size());
}

TEST(KvPopup, MadeByAnotherElement)
{
    Host host;
    // The list is built in code, without a script. Its first entry doubles as the caption, just as
    // with a list from a script.
    KvStringList days;
    days.SetName("Day");
    for (const char* d : {"Day", "1", "2", "3"})
        days.AddItem(d);
    KRect place;
    place.left = 10;
    place.top = 0;
    place.right = 60;
    place.bottom = 20;
    // The last three arguments are the control number, whether the button is enabled, and the
    // flags. No script line is involved, and the button gets no tab stop.
    auto* popup = new KvPopup(&host, place, 2, 1, 0x100);
    popup->Fill(days);
    EXPECT_EQ(4, popup->ItemCount());
    EXPECT_EQ("Day", popup->Text());
    EXPECT_EQ(0x100u, popup->GetFlags());
    EXPECT_EQ(2, popup->GetControlId());
    EXPECT_FALSE(HasStyle(popup->Hwnd(), WS_TABSTOP));
    EXPECT_EQ(BS_PUSHBUTTON, GetWindowLongA(popup->Hwnd(), GWL_STYLE) & BS_TYPEMASK);
    EXPECT_TRUE(IsWindowEnabled(popup->Hwnd()));
    RECT r = RectInParent(popup->Hwnd());
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(50, r.right - r.left);

    // Filling again replaces the items and the caption.
    days.RemoveAll();
    days.AddItem("Day");
    days.AddItem("1");
    popup->Fill(days);
    // Two items, not six: the old menu is replaced and not added to, and the real menu must agree
    // with the count.
    EXPECT_EQ(2, popup->ItemCount());
    EXPECT_EQ(2, GetMenuItemCount(popup->Menu()));

    auto* idle = new KvPopup(&host, place, 3, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(idle->Hwnd()));
}
