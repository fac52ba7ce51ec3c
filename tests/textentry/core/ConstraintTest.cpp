// The rules, the order of their checks and the messages they give.
#include "Constraint.h"
#include "ConstraintNotifier.h"
#include "RecordingNotifier.h"
#include "KvInStream.h"
#include "KvStringTable.h"
#include "MaskConstraint.h"
#include "MessageText.h"
#include "StringTableMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One row of a verdict table. When text is null, caption is null too and is not looked at.
struct Case {
    const char* line;   // a CONSTRAINT or MASK line after its keyword
    const char* value;
    const char* text;   // null: the value passes
    const char* caption;
};

// Gives each test a recording notifier in place of the installed one, and helpers that build rules
// and string tables from script text.
class RuleTest : public ::testing::Test {
protected:
    RecordingNotifier notices;
    ConstraintNotifier* previous = nullptr;

    // Install hands back the notifier it replaces, which is kept so that TearDown can restore it.
    void SetUp() override { previous = ConstraintNotifier::Install(&notices); }
    void TearDown() override
    {
        // The recorder is a member of the fixture and dies with it, so it must not stay installed
        // after the test.
        ConstraintNotifier::Install(previous);
        // The table manager is shared by the whole process. A table left behind would replace the
        // default texts that other tests expect.
        StringTableMgr::Instance().DeleteAll();
    }

    template <class Rule>
    std::unique_ptr<Rule> Read(const std::string& line)
    {
        // The stream lasts only until Read returns, so a rule has to take what it needs from the
        // line while it is being constructed.
        KvTextStream in(line + "\n");
        return std::make_unique<Rule>(in);
    }
    void DefineTable(const std::string& text)
    {
        KvTextStream in(text);
        // The manager takes ownership of the table, which therefore outlives this call and stays
        // in force until TearDown.
        StringTableMgr::Instance().Register(std::make_unique<KvStringTable>(in));
    }
    // Each value checked by its rule: it passes without a word, or fails
    // with exactly the message and caption given.
    template <class Rule, std::size_t N>
    void ExpectVerdicts(const Case (&cases)[N])
    {
        for (const Case& c : cases) {
            // Notices pile up in the recorder, so they are cleared for each row; otherwise the
            // count of one below would fail from the second failing row on.
            notices.notices.clear();
            auto rule = Read<Rule>(c.line);
            EXPECT_EQ(c.text == nullptr, rule->Check(c.value)) << c.line << " / " << c.value;
            if (!c.text) {
                EXPECT_TRUE(notices.notices.empty()) << c.line << " / " << c.value;
                continue;
            }
            // An assertion, because the next lines read element 0. On failure it leaves this
            // helper, and the remaining rows are not tried.
            ASSERT_EQ(1u, notices.notices.size()) << c.line << " / " << c.value;
            EXPECT_EQ(c.text, notices.notices[0].text) << c.line << " / " << c.value;
            EXPECT_EQ(c.caption, notices.notices[0].caption) << c.line << " / " << c.value;
        }
    }
};

const char kFill[] = "The selected field must be filled in";
const char kEmail[] = "A valid E-Mail address is required";
const char kDigits[] = "The selected field must contain only numbers.";

}  // namespace

TEST_F(RuleTest, ChecksComeInOrderWithOneMessageEach)
{
    // Kept in a named variable because the table stores only a pointer to its characters.
    const std::string thirteen(13, '1');
    const Case cases[] = {
        {"ZIPC 1 4 12", "", kFill, "Required"},
        {"ZIPC 1 4 12", "123", "The selected field must have a length of at least 4", "Minimum Length"},
        {"ZIPC 1 4 12", thirteen.c_str(), "The selected field can only hold 12 characters", "Maximum Length"},
        {"ZIPC 1 4 12", "1234", nullptr, nullptr},
        // A minimum applies to an empty value even when the rule is optional.
        {"OPTL 0 3 0", "", "The selected field must have a length of at least 3", "Minimum Length"},
        {"OPTL 0 3 0", "abc", nullptr, nullptr},
        {"EMAL 9 0 50", "ann@example.com", nullptr, nullptr},
        {"EMAL 9 0 50", "ann.example.com", kEmail, "Required"},
        {"EMAL 9 0 50", "ann@examplecom", kEmail, "Required"},
        {"EMAL 9 0 50", "ann@example.com ", kEmail, "Required"},
        {"EMAL 9 0 50", "ann@ex\tample.com", kEmail, "Required"},
        {"EMAL 9 0 50", "", kFill, "Required"},
        {"EOPT 8 0 0", "", nullptr, nullptr},
        {"AGE1 16 0 2", "", nullptr, nullptr},
        {"AGE1 16 0 2", "12", nullptr, nullptr},
        {"AGE1 16 0 2", "1a", kDigits, "Required"},
        {"AGE1 16 0 2", "123", "The selected field can only hold 2 characters", "Maximum Length"},
        {"DOBY 17 4 4", "19x9", kDigits, "Required"},
        // Every check at once: the first that fails speaks.
        {"ALL1 25 3 5", "", kFill, "Required"},
        {"ALL1 25 3 5", "a@", "The selected field must have a length of at least 3", "Minimum Length"},
        {"ALL1 25 3 5", "a@b.cd", "The selected field can only hold 5 characters", "Maximum Length"},
        {"ALL1 25 3 5", "a@ .c", kEmail, "Required"},
        {"ALL1 25 3 5", "a@b.c", kDigits, "Required"},
    };
    ExpectVerdicts<Constraint>(cases);
}

TEST_F(RuleTest, ReadsTheLine)
{
    // Words after the third number are ignored.
    auto zip = Read<Constraint>("ZIPC 1 4 12 rest of line");
    EXPECT_EQ("ZIPC", zip->Name());
    EXPECT_EQ(1u, zip->GetFlags());
    EXPECT_EQ(4, zip->MinLength());
    EXPECT_EQ(12, zip->MaxLength());
    // A maximum of 0 (or less) keeps the default.
    auto free = Read<Constraint>("FREE 0x10 0 0");
    EXPECT_EQ(0x10u, free->GetFlags());
    EXPECT_EQ(32767, free->MaxLength());
    // Flag 0x10 demands digits, so a string of ones isolates the length limit: 32767 passes and
    // one more fails.
    EXPECT_TRUE(free->Check(std::string(32767, '1').c_str()));
    EXPECT_FALSE(free->Check(std::string(32768, '1').c_str()));
    EXPECT_EQ(32767, Read<Constraint>("NEGA 0 0 -5")->MaxLength());
    // The dashes are markers: if GetMask wrote to the mask, the dash would be gone.
    std::string mask = "-", blank = "-";
    free->GetMask(&mask, &blank);
    EXPECT_EQ("-", mask);   // a plain rule has no mask to give

    auto dobm = Read<MaskConstraint>("DOBM 1 00 __");
    EXPECT_EQ("DOBM", dobm->Name());
    // A mask rule adds 0x10000 to the flags from the script: 1 becomes 0x10001, and 0x20000 below
    // becomes 0x30000.
    EXPECT_EQ(0x10001u, dobm->GetFlags());
    dobm->GetMask(&mask, &blank);
    EXPECT_EQ("00", mask);
    EXPECT_EQ("__", blank);
    EXPECT_EQ(0x30000u, Read<MaskConstraint>("DOBO 0x20000 00 __")->GetFlags());
}

// With flag 1 an empty or half-filled value is refused with the mask shown in the message. Without
// it, both an empty value and the untouched template "__-_" pass, but a partly filled one does
// not. The last row has the required, e-mail and digit flags set, yet "12345" passes: its first
// two digits fit the mask and the rest lies beyond it.
TEST_F(RuleTest, MaskRules)
{
    const char kLook[] = "The selected field should look like 00-0";
    const char kWhole[] = "The selected field must be completely filled out or not filled out at all";
    const Case cases[] = {
        {"DOBM 1 00-0 __-_", "12-3", nullptr, nullptr},
        {"DOBM 1 00-0 __-_", "1_-_", kLook, "Required"},
        {"DOBM 1 00-0 __-_", "", kLook, "Required"},
        {"DOBM 1 00-0 __-_", "12", nullptr, nullptr},   // judged only as far as it goes
        {"DOBO 0 00-0 __-_", "__-_", nullptr, nullptr},
        {"DOBO 0 00-0 __-_", "", nullptr, nullptr},
        {"DOBO 0 00-0 __-_", "12-3", nullptr, nullptr},
        {"DOBO 0 00-0 __-_", "1_-_", kWhole, "Required"},
        // Mask rules check neither length nor form.
        {"LONG 0x19 00 __", "12345", nullptr, nullptr},
    };
    ExpectVerdicts<MaskConstraint>(cases);
}

TEST_F(RuleTest, AStringTableReplacesTheTextsIndexByIndex)
{
    // The text of an entry starts right after its number.
    DefineTable("CNST ENGL\n1 Fill it\n2 Needed\n4 At least %ld, 100%% sure\n9 Digits!\n>");
    // 0x11 combines required and digits only, so the four values below fail one check each:
    // filling, minimum, maximum and digits. The mask rule then adds the fifth notice.
    auto rule = Read<Constraint>("ZIPC 0x11 4 12");
    rule->Check("");
    rule->Check("12");
    rule->Check(std::string(13, '1').c_str());
    rule->Check("1234a");
    Read<MaskConstraint>("DOBM 1 00 __")->Check("1_");
    ASSERT_EQ(5u, notices.notices.size());
    EXPECT_EQ(" Fill it", notices.notices[0].text);
    EXPECT_EQ(" Needed", notices.notices[0].caption);
    // The placeholder takes the minimum of 4 and the doubled percent sign becomes a single one.
    EXPECT_EQ(" At least 4, 100% sure", notices.notices[1].text);
    EXPECT_EQ("Minimum Length", notices.notices[1].caption);   // number 3 is not in the table
    EXPECT_EQ("The selected field can only hold 12 characters", notices.notices[2].text);
    EXPECT_EQ(" Digits!", notices.notices[3].text);
    // The table has no entry for the mask message, so the default text remains, while its caption
    // is entry 2, shared with the required check.
    EXPECT_EQ("The selected field should look like 00", notices.notices[4].text);
    EXPECT_EQ(" Needed", notices.notices[4].caption);
}

// Texts come from a script, so they must not reach a printf-style function, where %s or %n would
// read or write through arguments that do not exist. Only the first %ld is replaced, here by the
// maximum of 3; the other marks stay as plain characters.
TEST_F(RuleTest, ATableTextIsNeverAFormat)
{
    DefineTable("CNST ENGL\n6 %s%s%n %d %ld and %ld\n>");
    auto rule = Read<Constraint>("MAXL 0 0 3");
    EXPECT_FALSE(rule->Check("1234"));
    ASSERT_EQ(1u, notices.notices.size());
    EXPECT_EQ(" %s%s%n %d 3 and %ld", notices.notices[0].text);
}

// One placeholder is filled and a later one is left as it stands. A percent sign that starts
// neither the placeholder nor a doubled sign is copied: in "%l%ld" the first two characters stay
// and the rest becomes 7.
TEST(MessageText, FillsTheFirstPlaceholderOnly)
{
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* expected;
    } cases[] = {
        {"A selection must be made from the %s list", "%s", "State", "A selection must be made from the State list"},
        {"%s and %s", "%s", "x", "x and %s"},
        {"100%% of %ld", "%ld", "7", "100% of 7"},
        {"trailing %", "%ld", "7", "trailing %"},
        {"no placeholder", "%ld", "7", "no placeholder"},
        {"%l%ld", "%ld", "7", "%l7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FillMessageText(c.text, c.placeholder, c.value)) << c.text;
    // A number can be passed directly as a long, sign included.
    EXPECT_EQ("at least -3", FillMessageText("at least %ld", "%ld", -3L));
}

// The verdict must not depend on anyone listening: without a notifier a failed rule still returns
// false. A null value counts as empty, so it fails a required rule and passes an optional one.
TEST(ConstraintNotifier, WithoutOneAFailedRuleIsSilent)
{
    ConstraintNotifier* previous = ConstraintNotifier::Install(nullptr);
    EXPECT_FALSE(Constraint("REQD", Constraint::kRequired).Check(""));
    EXPECT_FALSE(Constraint("REQD", Constraint::kRequired).Check(nullptr));
    EXPECT_TRUE(Constraint("OPTL").Check(nullptr));
    // Reached even when a check above fails, because EXPECT lets the test go on; an ASSERT would
    // leave later tests without their notifier.
    ConstraintNotifier::Install(previous);
}
