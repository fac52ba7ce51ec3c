// The date field with its three popups on real windows; choices arrive as
// the popups' menu commands.
#include "Constraint.h"
#include "KvDateField.h"
#include "KvFont.h"
#include "KvFontMgr.h"
#include "KvPopup.h"
#include "TextEntryTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The word after the list's name is its heading and counts as an item: Month has 1 + 12 = 13
// items, Year 1 + 3 = 4.
const char kLists[] =
    ">LIST Month\nMonth\nJanuary\nFebruary\nMarch\nApril\nMay\nJune\nJuly\nAugust\nSeptember\nOctober\n"
    "November\nDecember\n"
    ">LIST Year\nYear\n1900\n2000\n2001\n";
// First the names of the month and year lists, then the tag, left, top, width, height, control id
// and flags. The lists have to be read before this line, so the tests put kLists in front.
const char kLine[] = ">DATEFIELD Month Year PRDT 250 175 260 20 1234 0x200 _\n";

// Menu items are counted from 1: the heading is item 1.
constexpr int kFebruary = 3, kApril = 5;
// These are positions in the Year menu, not years: item 2 is 1900 because item 1 is the heading.
constexpr int kYear1900 = 2, kYear2000 = 3, kYear2001 = 4;

KvDateField* DateField(Wizard& z)
{
    // Gives null for an element of another type as well, so a test that asserts the result checks
    // the type too.
    return dynamic_cast<KvDateField*>(z.Tag("PRDT"));
}

// The user picks item k from the popup's menu.
void Choose(KvDateField* field, KvDateField::Part part, int k)
{
    // A WM_COMMAND with a zero high word and no control handle is what a menu sends. SendMessage
    // returns after the popup has handled it, so the effects can be checked at once.
    SendMessageA(field->Popup(part)->Hwnd(), WM_COMMAND, MAKEWPARAM(k, 0), 0);
}

// Gives the heading as long as nothing has been chosen.
std::string Shown(KvDateField* field, KvDateField::Part part)
{
    return field->Popup(part)->Text();
}

RECT RectInParent(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    // A null source window means screen coordinates. The count of 2 treats the rectangle as two
    // points, so both corners are converted to the parent's client area.
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

const KvDateField::Part kParts[] = {KvDateField::kMonth, KvDateField::kDay, KvDateField::kYear};

}  // namespace

TEST(KvDateField, MakesThreePopupsAndAnUntouchedValue)
{
    Wizard z(std::string(kLists) + kHead + kLine);
    KvDateField* field = DateField(z);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(1234, field->GetControlId());
    // The line says 0x200; the field reports a further 0x100, and its popups below carry the same
    // 0x300.
    EXPECT_EQ(0x300u, field->GetFlags());
    RECT own = RectInParent(field->Hwnd());
    EXPECT_EQ(250, own.left);
    EXPECT_EQ(175, own.top);
    EXPECT_EQ(3, field->CountChildren());

    // The popups are 59 wide with a gap of 5, so they start at 0, 64 and 128 inside the field. Day
    // has 32 items: the heading and the days 1 to 31. Their tags and ids are made by the field and
    // do not come from the script line.
    struct Case {
        KvDateField::Part part;
        const char* tag;
        int id, left, right, items;
        const char* shown;
    } cases[] = {
        {KvDateField::kMonth, "abcd", 1, 0, 59, 13, "Month"},
        {KvDateField::kDay, "abce", 2, 64, 123, 32, "Day"},
        {KvDateField::kYear, "abcf", 3, 128, 187, 4, "Year"},
    };
    for (const Case& c : cases) {
        KvPopup* popup = field->Popup(c.part);
        ASSERT_NE(nullptr, popup) << c.tag;
        EXPECT_EQ(c.tag, popup->TagStr());
        EXPECT_EQ(field, popup->Parent()) << c.tag;
        EXPECT_EQ(field->Hwnd(), GetParent(popup->Hwnd())) << c.tag;
        EXPECT_EQ(c.id, popup->GetControlId()) << c.tag;
        EXPECT_EQ(1, popup->GetCommand()) << c.tag;
        EXPECT_EQ(0x300u, popup->GetFlags()) << c.tag;
        // The popups are no tab stops of their own.
        EXPECT_EQ(0, GetWindowLongA(popup->Hwnd(), GWL_STYLE) & WS_TABSTOP) << c.tag;
        RECT r = RectInParent(popup->Hwnd());
        EXPECT_EQ(c.left, r.left) << c.tag;
        EXPECT_EQ(c.right, r.right) << c.tag;
        EXPECT_EQ(0, r.top) << c.tag;
        EXPECT_EQ(20, r.bottom) << c.tag;
        EXPECT_EQ(c.items, popup->ItemCount()) << c.tag;
        EXPECT_EQ(c.shown, popup->Text()) << c.tag;
    }
    // The month is given as a number, 0 while it stands on its heading. Day and year are given as
    // the text they show, so untouched popups put their headings into the value.
    EXPECT_EQ("0/Day/Year", field->Value());
}

// The day list holds the heading plus the days of the month, and a chosen day beyond its end falls
// back to the last one. Item 31 is day 30: in 2001 February has 28 days, so 29 items remain and
// day 28 is chosen. 2000 is a leap year and has 30 items; 1900 is divisible by 100 but not by 400,
// so it has 29. Day 15 fits and stays.
TEST(KvDateField, FebruaryFollowsTheLeapYears)
{
    struct Case {
        int year;
        int day;   // day item chosen: the day number + 1
        int items;
        const char* value;
    } cases[] = {
        {kYear2001, 31, 29, "2/28/2001"},
        {kYear2000, 31, 30, "2/29/2000"},
        {kYear2000, 30, 30, "2/29/2000"},
        {kYear1900, 30, 29, "2/28/1900"},
        {kYear1900, 16, 29, "2/15/1900"},
    };
    for (const Case& c : cases) {
        Wizard z(std::string(kLists) + kHead + kLine);
        KvDateField* field = DateField(z);
        ASSERT_NE(nullptr, field);
        // Day and year come first on purpose: the month is the last choice, so it alone has to
        // shorten the list and correct the day.
        Choose(field, KvDateField::kDay, c.day);
        Choose(field, KvDateField::kYear, c.year);
        EXPECT_EQ(32, field->Popup(KvDateField::kDay)->ItemCount()) << c.value;   // no month yet: no change
        Choose(field, KvDateField::kMonth, kFebruary);
        EXPECT_EQ(c.items, field->Popup(KvDateField::kDay)->ItemCount()) << c.value;
        EXPECT_EQ(c.value, field->Value());
    }
}

// One field goes through a chain of choices, each building on the one before, so the steps cannot
// be reordered.
TEST(KvDateField, TheDayListFollowsLaterChoicesToo)
{
    Wizard z(std::string(kLists) + kHead + kLine);
    KvDateField* field = DateField(z);
    KvPopup* day = field->Popup(KvDateField::kDay);
    Choose(field, KvDateField::kYear, kYear2000);
    Choose(field, KvDateField::kMonth, kFebruary);
    EXPECT_EQ(30, day->ItemCount());
    // Item 30 is day 29, the last one in February 2000.
    Choose(field, KvDateField::kDay, 30);
    EXPECT_EQ("29", Shown(field, KvDateField::kDay));
    Choose(field, KvDateField::kYear, kYear2001);   // the year alone changes February
    EXPECT_EQ(29, day->ItemCount());
    EXPECT_EQ("28", Shown(field, KvDateField::kDay));
    // A longer month adds days again but does not bring back the earlier choice: the day stays 28,
    // not 29.
    Choose(field, KvDateField::kMonth, kApril);
    EXPECT_EQ(31, day->ItemCount());
    EXPECT_EQ("28", Shown(field, KvDateField::kDay));
    // Without a month there is no length to work out, so the 31 items of April remain while the
    // month in the value goes back to 0.
    Choose(field, KvDateField::kMonth, 1);   // the heading again: the list stays
    EXPECT_EQ(31, day->ItemCount());
    EXPECT_EQ("0/28/2001", field->Value());
}

// The day is checked against the month and year of the same value: 2/30/2001 ends on 28, while
// 2/29/2000 keeps its 29.
TEST(KvDateField, SetValueSelectsMonthDayAndYear)
{
    struct Case {
        const char* value;
        const char *month, *day, *year;
        const char* after;
    } cases[] = {
        {"12/25/2001", "December", "25", "2001", "12/25/2001"},
        {"2/30/2001", "February", "28", "2001", "2/28/2001"},
        {"2/29/2000", "February", "29", "2000", "2/29/2000"},
        // A missing day leaves the day empty and the year as it was.
        {"3", "March", "", "Year", "3//Year"},
    };
    for (const Case& c : cases) {
        // A new field for each row, since a list shortened by one value would affect the next.
        Wizard z(std::string(kLists) + kHead + kLine);
        KvDateField* field = DateField(z);
        field->SetValue(c.value);
        EXPECT_EQ(c.month, Shown(field, KvDateField::kMonth)) << c.value;
        EXPECT_EQ(c.day, Shown(field, KvDateField::kDay)) << c.value;
        EXPECT_EQ(c.year, Shown(field, KvDateField::kYear)) << c.value;
        EXPECT_EQ(c.after, field->Value()) << c.value;
    }
}

// The field sits directly under a recording host here, so what climbs past it can be counted. The
// choice arrives with the popup as its source and the item number as its argument; the state
// change does not arrive.
TEST(KvDateField, ChoicesClimbAndStateChangesEndAtTheField)
{
    Host host;
    // The constructor reads from the tag onward, so the two list names of a script line are absent
    // here.
    KvTextStream line("PRDT 10 10 260 20 77 0 _\n");
    auto* field = new KvDateField(line, &host);
    Choose(field, KvDateField::kDay, 6);
    ASSERT_EQ(1, host.Count(kEventListChoice));
    EXPECT_EQ(0, host.Count(kEventStateChanged));
    EXPECT_EQ(field->Popup(KvDateField::kDay), host.events[0].source);
    EXPECT_EQ(6, host.events[0].argument);
    // Item 6 is day 5.
    EXPECT_EQ("0/5/", field->Value());   // no lists: month and year show nothing
}

// Rule and element may both be called PRDT, as their names are looked up separately. The FONT line
// stands before the field because elements take the font that is current when they are made; the
// rule is handed on to the popups afterwards.
TEST(KvDateField, FontsRulesAndEnablingReachThePopups)
{
    Wizard z(std::string(kLists) + kHead + ">CONSTRAINT PRDT 1 0 0\n>FONT DFF1 MS_Sans_Serif 8 L\n" + kLine +
             ">SETCONSTRAINT PRDT PRDT\n");
    KvDateField* field = DateField(z);
    KvFont* font = KvFontMgr::Instance().Find("DFF1");
    ASSERT_NE(nullptr, font);
    Constraint* rule = field->GetConstraint();
    ASSERT_NE(nullptr, rule);
    for (auto part : kParts) {
        KvPopup* p = field->Popup(part);
        EXPECT_EQ(font->Handle(), reinterpret_cast<HFONT>(SendMessageA(p->Hwnd(), WM_GETFONT, 0, 0)));
        EXPECT_EQ(rule, p->GetConstraint());
    }
    // The field's own window was never given a font; only the popups draw text with it.
    EXPECT_EQ(nullptr, reinterpret_cast<HFONT>(SendMessageA(field->Hwnd(), WM_GETFONT, 0, 0)));

    // IsWindowEnabled looks at the window's own state and not at its parent's, so the popups have
    // to be switched one by one and are checked that way.
    field->EnableAll(false);
    EXPECT_FALSE(IsWindowEnabled(field->Hwnd()));
    for (auto part : kParts)
        EXPECT_FALSE(IsWindowEnabled(field->Popup(part)->Hwnd()));
    field->EnableAll(true);
    EXPECT_TRUE(IsWindowEnabled(field->Hwnd()));
    for (auto part : kParts)
        EXPECT_TRUE(IsWindowEnabled(field->Popup(part)->Hwnd()));
}

// The first check stops at Month. With April and day 1 chosen (item 2) the second check stops at
// Year. The third passes and adds no message.
TEST(KvDateField, ValidOnlyWhenEveryPopupIs)
{
    Wizard z(std::string(kLists) + kHead + ">CONSTRAINT PRDT 1 0 0\n" + kLine + ">SETCONSTRAINT PRDT PRDT\n");
    KvDateField* field = DateField(z);
    RecordingNotifier recorder;
    NotifierScope scope(&recorder);
    EXPECT_FALSE(field->Validate());
    Choose(field, KvDateField::kMonth, kApril);
    Choose(field, KvDateField::kDay, 2);
    EXPECT_FALSE(field->Validate());
    Choose(field, KvDateField::kYear, kYear2001);
    EXPECT_TRUE(field->Validate());
    // One message a failed check: the first popup still on its heading.
    ASSERT_EQ(2u, recorder.notices.size());
    // The name in the message is the popup's heading.
    EXPECT_EQ("A selection must be made from the Month popup menu", recorder.notices[0].text);
    EXPECT_EQ("A selection must be made from the Year popup menu", recorder.notices[1].text);
}

// The Month list exists, yet the month popup stays empty too: one missing list leaves both
// unfilled. The day popup needs no list and has its 32 items.
TEST(KvDateField, AMissingListLeavesMonthAndYearUnfilled)
{
    Wizard z(std::string(kLists) + kHead + ">DATEFIELD Month Nope PRDT 250 175 260 20 1234 0 _\n");
    KvDateField* field = DateField(z);
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(0, field->Popup(KvDateField::kMonth)->ItemCount());
    EXPECT_EQ(0, field->Popup(KvDateField::kYear)->ItemCount());
    EXPECT_EQ(32, field->Popup(KvDateField::kDay)->ItemCount());
}

// As with the message texts, the blank after the entry's number is kept. The table stands above
// the field, which has its heading as soon as it is made.
TEST(KvDateField, TheDayHeadingComesFromTheStringTable)
{
    Wizard z(std::string(kLists) + ">STRINGTABLE DFLD ENGL\n1 Tag\n" + kHead + kLine);
    EXPECT_EQ(" Tag", Shown(DateField(z), KvDateField::kDay));
}
