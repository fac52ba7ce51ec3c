// Rules on the wizard's pages: a failing rule keeps the page, selects the
// field and tells the user, in a real message box when nothing else listens.
#include "ConstraintList.h"
#include "MessageBoxNotifier.h"
#include "TextEntryTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests hand this code straight to OnEvent with the window as its own source, so leaving the
// page forward needs no button click. It counts as a success when CurrentPage goes from 0 to 1.
constexpr int kNext = 2001;

// EM_GETSEL writes both ends through the pointers, so the return value, which packs them into 16
// bits each, is not needed. Equal ends mean a caret with nothing selected.
std::pair<DWORD, DWORD> Selection(HWND h)
{
    DWORD start = 0, end = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// One field VALU under a rule, on the first of two pages.
std::string Page(const std::string& rule, const char* element = "EDIT")
{
    // The order of the lines matters: SETCONSTRAINT looks up both names when it is read, so the
    // rule and the field must stand above it. The rule passed in must be called RULE. The second
    // page gives the wizard somewhere to go when the rule passes.
    return std::string(kHead) + ">" + rule + "\n>" + element + " VALU 10 10 200 20 _\n>SETCONSTRAINT VALU RULE\n" +
           ">PAGE -P01 0 0 580 480 2 Second\n";
}

}  // namespace

TEST(Rules, LeavingThePageForwardChecksEachFieldInOrder)
{
    // One character more than the maximum of 12 in the rules below. The table keeps its c_str
    // pointer, so the string has to live as long as the loop.
    const std::string long13(13, '7');
    // After the name a CONSTRAINT line has flags, minimum and maximum. With "1 4 12" an empty
    // field fails as required, "123" fails the minimum and 13 characters fail the maximum. With "0
    // 3 0" nothing is required, yet empty text still fails the minimum of 3. Under flag 16 empty
    // text passes. A MASK line has flags, mask and blank template: with 0 an untouched "__" passes
    // but a half-filled "1_" does not, and with 1 both fail.
    struct Case {
        const char* rule;
        const char* element;
        const char* value;
        const char* text;   // null: the page is left
        const char* caption;
    } cases[] = {
        {"CONSTRAINT RULE 1 4 12", "EDIT", "", "The selected field must be filled in", "Required"},
        {"CONSTRAINT RULE 1 4 12", "EDIT", "123", "The selected field must have a length of at least 4",
         "Minimum Length"},
        {"CONSTRAINT RULE 0 3 0", "EDIT", "", "The selected field must have a length of at least 3",
         "Minimum Length"},
        {"CONSTRAINT RULE 1 4 12", "EDIT", long13.c_str(), "The selected field can only hold 12 characters",
         "Maximum Length"},
        {"CONSTRAINT RULE 1 4 12", "EDIT", "12345", nullptr, nullptr},
        {"CONSTRAINT RULE 9 0 50", "EDIT", "ann@example", "A valid E-Mail address is required", "Required"},
        {"CONSTRAINT RULE 9 0 50", "EDIT", "ann@example.com", nullptr, nullptr},
        {"CONSTRAINT RULE 16 0 2", "EDIT", "1a", "The selected field must contain only numbers.", "Required"},
        {"CONSTRAINT RULE 16 0 2", "EDIT", "", nullptr, nullptr},
        {"MASK RULE 1 00 __", "MASKEDIT", "1_", "The selected field should look like 00", "Required"},
        {"MASK RULE 1 00 __", "MASKEDIT", "", "The selected field should look like 00", "Required"},
        {"MASK RULE 1 00 __", "MASKEDIT", "12", nullptr, nullptr},
        {"MASK RULE 0 00 __", "MASKEDIT", "1_",
         "The selected field must be completely filled out or not filled out at all", "Required"},
        {"MASK RULE 0 00 __", "MASKEDIT", "__", nullptr, nullptr},
        {"MASK RULE 0x20000 00 __", "MASKEDIT", "__", nullptr, nullptr},
        {"MASK RULE 0x20001 00 __", "MASKEDIT", "__", "The selected field should look like 00", "Required"},
    };
    // Declared before the scope that points to it, so it is destroyed after that scope.
    RecordingNotifier recorder;
    NotifierScope scope(&recorder);
    for (const Case& c : cases) {
        const std::string what = std::string(c.rule) + " / " + c.value;
        // One recorder serves the whole table; without this the count of one notice would include
        // those of earlier rows.
        recorder.notices.clear();
        Wizard z(Page(c.rule, c.element));
        HWND field = z.Hwnd("VALU");
        ASSERT_NE(nullptr, field) << what;
        // The edit control's text limit holds for typing only, not for SetWindowText. That is how
        // 13 characters get into a field limited to 12 and reach the check.
        SetWindowTextA(field, c.value);
        z.w().OnEvent(&z.w(), kNext, 0);
        // Must come before the comparisons below, which would otherwise compare a string with a
        // null pointer.
        if (!c.text) {
            EXPECT_EQ(1, z.w().CurrentPage()) << what;
            EXPECT_TRUE(recorder.notices.empty()) << what;
            continue;
        }
        EXPECT_EQ(0, z.w().CurrentPage()) << what;
        // Fatal, because the next lines index the first notice.
        ASSERT_EQ(1u, recorder.notices.size()) << what;
        EXPECT_EQ(c.text, recorder.notices[0].text) << what;
        EXPECT_EQ(c.caption, recorder.notices[0].caption) << what;
        // The field has the focus with its whole text selected.
        EXPECT_EQ(field, GetFocus()) << what;
        // For "123" the selection is 0 to 3; for empty text it is 0 to 0.
        EXPECT_EQ(std::make_pair(DWORD(0), DWORD(std::string(c.value).size())), Selection(field)) << what;
    }
}

TEST(Rules, SetConstraintReachesElementsMadeBeforeIt)
{
    Wizard z(std::string(kHead) +
             ">EDIT EARL 10 10 100 20 _\n"
             ">CONSTRAINT RULE 1 0 5\n"
             ">SETCONSTRAINT EARL RULE\n"
             ">SETCONSTRAINT EARL NOSUCHRULE\n"
             ">SETCONSTRAINT NONE RULE\n"
             ">EDIT LATE 10 40 100 20 _\n"
             ">PAGE -P01 0 0 580 480 2 Second\n"
             ">EDIT OTHR 10 10 100 20 _\n"
             ">SETCONSTRAINT EARL RULE  \n"
             ">EDIT TABD 10 40 100 20 _\n"
             ">SETCONSTRAINT TABD RULE\t \n");
    Constraint* rule = ConstraintList::Instance().FindConstraint("RULE");
    ASSERT_NE(nullptr, rule);
    EXPECT_EQ(rule, z.Tag("EARL")->GetConstraint());
    EXPECT_EQ(nullptr, z.Tag("LATE")->GetConstraint());
    EXPECT_EQ(nullptr, z.Tag("OTHR")->GetConstraint());
    EXPECT_EQ(rule, z.Tag("TABD")->GetConstraint());   // a tab after the name too
    EXPECT_EQ(5, SendMessageA(z.Hwnd("EARL"), EM_GETLIMITTEXT, 0, 0));
}

TEST(Rules, TheRealMessageBoxIsTopmostWithoutOwner)
{
    NotifierScope scope(&MessageBoxNotifier::Instance());
    Wizard z(Page("CONSTRAINT RULE 1 4 12"));
    HWND field = z.Hwnd("VALU");
    {
        // A message box is modal, so OnEvent does not return while the box is open. The watcher
        // therefore has to be in place before the first event.
        BoxWatcher watcher;
        z.w().OnEvent(&z.w(), kNext, 0);
        // The field starts empty and gives the first box; three characters against a minimum of 4
        // give the second.
        SetWindowTextA(field, "123");
        z.w().OnEvent(&z.w(), kNext, 0);
        ASSERT_EQ(2u, watcher.boxes.size());
        EXPECT_EQ("Required", watcher.boxes[0].caption);
        EXPECT_EQ("The selected field must be filled in", watcher.boxes[0].text);
        EXPECT_EQ("Minimum Length", watcher.boxes[1].caption);
        EXPECT_EQ("The selected field must have a length of at least 4", watcher.boxes[1].text);
        for (const BoxWatcher::Box& b : watcher.boxes) {
            EXPECT_TRUE(b.topmost) << b.text;
            EXPECT_EQ(nullptr, b.owner) << b.text;
        }
    }
    EXPECT_EQ(0, z.w().CurrentPage());
    EXPECT_EQ(field, GetFocus());
}

// Entry 1 replaces the text for a required field, entry 2 its caption and entry 6 the text for the
// maximum length. What follows the number is kept with its leading blank, which is why the
// expected strings start with one.
TEST(Rules, AStringTableInTheScriptReplacesTheBoxTexts)
{
    NotifierScope scope(&MessageBoxNotifier::Instance());
    Wizard z(">STRINGTABLE CNST ENGL\n1 Bitte ausfuellen\n2 Pflichtfeld\n6 Hoechstens %ld Zeichen\n" +
             Page("CONSTRAINT RULE 1 0 3"));
    BoxWatcher watcher;
    z.w().OnEvent(&z.w(), kNext, 0);
    SetWindowTextA(z.Hwnd("VALU"), "1234");
    z.w().OnEvent(&z.w(), kNext, 0);
    ASSERT_EQ(2u, watcher.boxes.size());
    EXPECT_EQ(" Pflichtfeld", watcher.boxes[0].caption);
    EXPECT_EQ(" Bitte ausfuellen", watcher.boxes[0].text);
    EXPECT_EQ("Maximum Length", watcher.boxes[1].caption);   // not in the table
    // The %ld is filled with the rule's maximum, 3; the text has four characters.
    EXPECT_EQ(" Hoechstens 3 Zeichen", watcher.boxes[1].text);
    EXPECT_TRUE(watcher.boxes[1].topmost);
}
