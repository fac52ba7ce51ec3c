// Masked entry fields on real windows, typed into with real key messages.
#include "KvMaskEdit.h"
#include "TextEntryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A selection gives -1, which no step expects, so text left selected fails the check.
int Caret(HWND h)
{
    DWORD start = 0, end = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start == end ? static_cast<int>(start) : -1;
}

// One user action on a field: a character, the Delete key, or a click
// that puts the caret at a position.
struct Step {
    enum Kind { kChar, kDelete, kCaret } kind;
    // The character code for kChar, the position for kCaret; not used for kDelete.
    int value;
    const char* text;   // the field's text after it
    int caret;
};

Step Char(char c, const char* text, int caret)
{
    return {Step::kChar, static_cast<unsigned char>(c), text, caret};
}
Step Delete(const char* text, int caret)
{
    return {Step::kDelete, 0, text, caret};
}
// The position serves twice, as the place to click and as the caret expected afterwards.
Step CaretAt(int position, const char* text)
{
    return {Step::kCaret, position, text, position};
}

void Perform(HWND h, const Step& s)
{
    switch (s.kind) {
    case Step::kChar:
        SendMessageA(h, WM_CHAR, static_cast<WPARAM>(s.value), 1);
        break;
    case Step::kDelete:
        // The second parameter is built like that of a real Delete key: repeat count 1, its scan
        // code and the extended key bit. The key-up message adds the two top bits for a key that
        // was down and is now released.
        SendMessageA(h, WM_KEYDOWN, VK_DELETE, 0x01530001);
        SendMessageA(h, WM_KEYUP, VK_DELETE, 0xC1530001);
        break;
    case Step::kCaret:
        // Equal ends set a caret without selecting anything.
        SendMessageA(h, EM_SETSEL, s.value, s.value);
        break;
    }
}

// The rule line comes before SETCONSTRAINT, which looks it up by name. With flag 0 the rule does
// not require an entry.
std::string Script(const char* mask, const char* blank, const char* initial = "_")
{
    return std::string(kHead) + ">MASK RULE 0 " + mask + " " + blank + "\n>MASKEDIT DATE 10 10 100 20 " + initial +
           "\n>SETCONSTRAINT DATE RULE\n";
}

}  // namespace

// Typing overwrites in place. In "00" the caret stops at 1, the last position, so '2' and then '3'
// both land there and give "12" and "13"; 'a' is no digit and changes nothing. In "00-00" the '5'
// typed at position 2 skips the dash, lands at 3 and leaves the caret at 4. Backspace blanks the
// character at the caret and then steps left, stopping at 0. Delete blanks it without moving the
// caret or closing the gap.
TEST(KvMaskEdit, TypingSequences)
{
    struct Case {
        const char* what;
        const char* mask;
        const char* blank;
        std::vector<Step> steps;
    } cases[] = {
        {"two digits", "00", "__",
         {Char('1', "1_", 1), Char('a', "1_", 1), Char('2', "12", 1), Char('3', "13", 1)}},
        {"the dash is filled in", "00-00", "__-__",
         {Char('1', "1_-__", 1), Char('2', "12-__", 2), Char('5', "12-5_", 4), Char('6', "12-56", 4)}},
        {"backspace", "00", "__",
         {Char('1', "1_", 1), Char('2', "12", 1), CaretAt(1, "12"), Char('\b', "1_", 0), Char('\b', "__", 0)}},
        {"delete", "00", "__",
         {Char('1', "1_", 1), Char('2', "12", 1), CaretAt(0, "12"), Delete("_2", 0), Char('7', "72", 1)}},
        {"paste and control keys are no typing", "00", "__",
         {Char('1', "1_", 1), Char('\x16', "1_", 1), Char('\x18', "1_", 1), Char('\r', "1_", 1)}},
    };
    for (const Case& c : cases) {
        Wizard z(Script(c.mask, c.blank));
        HWND h = z.Hwnd("DATE");
        ASSERT_NE(nullptr, h) << c.what;
        // The mask rule gives the field its key filter; without one no key would get through.
        ASSERT_NE(nullptr, static_cast<KvMaskEdit*>(z.Tag("DATE"))->GetKeyFilter()) << c.what;
        SetFocus(h);
        // Counts the steps only for the failure message.
        int n = 0;
        for (const Step& s : c.steps) {
            ++n;
            Perform(h, s);
            EXPECT_EQ(s.text, z.Tag("DATE")->Text()) << c.what << ", step " << n;
            EXPECT_EQ(s.caret, Caret(h)) << c.what << ", step " << n;
        }
    }
}

TEST(KvMaskEdit, WithoutAMaskRuleNoKeyReachesTheField)
{
    Wizard z(std::string(kHead) + ">MASKEDIT DATE 10 10 100 20 ab\n");
    HWND h = z.Hwnd("DATE");
    EXPECT_EQ(nullptr, static_cast<KvMaskEdit*>(z.Tag("DATE"))->GetKeyFilter());
    SetFocus(h);
    // With the caret at 0 and two characters behind it, the Right key has room to move, so an
    // unchanged caret shows that the key was swallowed.
    SendMessageA(h, EM_SETSEL, 0, 0);
    SendMessageA(h, WM_CHAR, '1', 1);
    SendMessageA(h, WM_KEYDOWN, VK_DELETE, 0x01530001);
    SendMessageA(h, WM_KEYDOWN, VK_RIGHT, 0x014D0001);
    EXPECT_EQ("ab", z.Tag("DATE")->Text());
    EXPECT_EQ(0, Caret(h));

    // With a rule the other keys get the field's own handling again.
    z.Run(">MASK DOBM 1 00 __\n>SETCONSTRAINT DATE DOBM\n");
    SendMessageA(h, EM_SETSEL, 0, 0);
    SendMessageA(h, WM_KEYDOWN, VK_RIGHT, 0x014D0001);
    EXPECT_EQ(1, Caret(h));
}

// A rule without a mask is no help to a masked field: typing, Backspace and Delete still do
// nothing. Its maximum of 3 is not passed to the control either, unlike in a plain entry field.
TEST(KvMaskEdit, APlainRuleLeavesNothingToTypeAndNoLengthLimit)
{
    Wizard z(std::string(kHead) + ">CONSTRAINT PLNR 0 0 3\n>MASKEDIT DATE 10 10 100 20 _\n>SETCONSTRAINT DATE PLNR\n");
    HWND h = z.Hwnd("DATE");
    SendMessageA(h, WM_CHAR, '1', 1);
    SendMessageA(h, WM_CHAR, '\b', 1);
    SendMessageA(h, WM_KEYDOWN, VK_DELETE, 0x01530001);
    EXPECT_EQ("", z.Tag("DATE")->Text());
    EXPECT_NE(3, SendMessageA(h, EM_GETLIMITTEXT, 0, 0));
}

// After the second SETCONSTRAINT only the letter mask counts: '1', valid under the first rule, is
// refused and the text is the new template "..", while 'q' is accepted and gives "q.".
TEST(KvMaskEdit, ANewRuleReplacesTheMask)
{
    Wizard z(Script("00", "__") + ">MASK LETR 0 AA ..\n>SETCONSTRAINT DATE LETR\n");
    HWND h = z.Hwnd("DATE");
    SendMessageA(h, WM_CHAR, '1', 1);
    EXPECT_EQ("..", z.Tag("DATE")->Text());
    SendMessageA(h, WM_CHAR, 'q', 1);
    EXPECT_EQ("q.", z.Tag("DATE")->Text());
}

// With 0x20000 the value is empty only while the text equals the template: "1_" comes back as it
// is, blank included. Without that flag an untouched field returns the template itself, even when
// the rule has flag 1.
TEST(KvMaskEdit, TheUntouchedTemplateCountsAsEmptyWithFlag0x20000)
{
    struct Case {
        const char* flags;
        const char* text;
        const char* value;
    } cases[] = {
        {"0x20000", "__", ""}, {"0x20000", "1_", "1_"}, {"0x20000", "12", "12"},
        {"0", "__", "__"},     {"1", "__", "__"},
    };
    for (const Case& c : cases) {
        Wizard z(std::string(kHead) + ">MASK RULE " + c.flags + " 00 __\n>MASKEDIT DATE 10 10 100 20 " + c.text +
                 "\n>SETCONSTRAINT DATE RULE\n");
        // Value is compared and not Text, since the text on the screen keeps its blanks.
        EXPECT_EQ(c.value, z.Tag("DATE")->Value()) << c.flags << " " << c.text;
    }
}
