// The mask language and the typing algorithms of masked entry fields.
#include "KeyFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Kinds(const KeyFilter& f)
{
    std::string kinds;
    for (int i = 0; i < f.PositionCount(); ++i)
        kinds += f.Position(i).kind;
    return kinds;
}

// A masked field as the window holds it: text and selection. Keys go
// through the filter as the field's window gives them: an empty field
// first shows the template with the caret at the start.
struct Field {
    KeyFilter filter;
    std::string text;
    int start = 0, end = 0;

    Field(const char* mask, const char* blank) : filter(mask, blank) {}
    void Apply(const KeyFilter::Edit& e)
    {
        if (!e.changed)
            return;
        text = e.text;
        start = end = e.caret;
    }
    void Char(char c)
    {
        if (text.empty()) {
            text = filter.Blank();
            start = end = 0;
        }
        Apply(filter.Type(text, start, end, c));
    }
    void Delete() { Apply(filter.Delete(text, start, end)); }
};

}  // namespace

TEST(KeyFilter, ParsesTheMaskLanguage)
{
    struct Case {
        const char* mask;
        const char* kinds;
        int setAt;
        const char* set;
    } cases[] = {
        {"00-00", "NNDNN", -1, ""},
        {"A&x(", "A&XX", -1, ""},
        {"{+-}000", "SNNN", 0, "+-"},
        {"0{}0", "NSN", 1, ""},
        {"0{ab", "NS", 1, "ab"},
        {"", "", -1, ""},
    };
    for (const Case& c : cases) {
        KeyFilter f(c.mask, "");
        EXPECT_EQ(c.kinds, Kinds(f)) << c.mask;
        if (c.setAt >= 0) {
            EXPECT_EQ(c.set, f.Position(c.setAt).set) << c.mask;
        }
    }
    // Positions beyond fifty are not kept.
    EXPECT_EQ(KeyFilter::kMaxPositions, KeyFilter(std::string(60, '0'), "").PositionCount());
}

TEST(KeyFilter, PositionsAcceptTheirCharacters)
{
    struct Case {
        const char* mask;
        int position;
        char c;
        bool accepted;
    } cases[] = {
        {"0", 0, '7', true},     {"0", 0, 'a', false},   {"A", 0, 'q', true},    {"A", 0, 'Z', true},
        {"A", 0, '5', false},    {"A", 0, '\xE9', false}, {"&", 0, 'b', true},   {"&", 0, '3', true},
        {"&", 0, '_', false},    {"-", 0, '-', true},    {"-", 0, '5', false},   {"x", 0, 'x', false},
        {"{+-}", 0, '-', true},  {"{+-}", 0, '0', false}, {"{}", 0, '}', false}, {"0", 1, '1', false},
        {"0", -1, '1', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, KeyFilter(c.mask, "").Matches(c.position, c.c)) << c.mask << " " << c.c;
}

TEST(KeyFilter, CheckTextJudgesAsFarAsTextAndMaskGo)
{
    struct Case {
        const char* text;
        bool fits;
    } cases[] = {{"12", true}, {"1_", false}, {"1", true}, {"", true}, {"123", true}, {"a2", false}};
    KeyFilter f("00", "__");
    for (const Case& c : cases)
        EXPECT_EQ(c.fits, f.CheckText(c.text)) << c.text;
}

TEST(KeyFilter, TypingSequences)
{
    struct Step {
        char key;   // '\x7f': the Delete key
        const char* text;
        int caret;
    };
    struct Case {
        const char* mask;
        const char* blank;
        std::vector<Step> steps;
    } cases[] = {
        // Digits fill the template; a refused letter changes nothing; the
        // caret stays on the last position, so the last digit is replaced.
        {"00", "__", {{'1', "1_", 1}, {'a', "1_", 1}, {'2', "12", 1}, {'3', "13", 1}}},
        // A digit typed on the mask's dash puts the dash back and itself after it.
        {"00-00", "__-__", {{'1', "1_-__", 1}, {'2', "12-__", 2}, {'5', "12-5_", 4}, {'6', "12-56", 4}}},
        // The dash itself is accepted on its own position.
        {"00-00", "__-__", {{'1', "1_-__", 1}, {'2', "12-__", 2}, {'-', "12-__", 3}, {'7', "12-7_", 4}}},
        // Backspace resets the character at the caret and moves one place left.
        {"00", "__", {{'1', "1_", 1}, {'\b', "1_", 0}, {'\b', "__", 0}, {'4', "4_", 1}}},
        // Backspace resets the position under the caret, not the one before
        // it; Delete resets it too and leaves the caret there.
        {"000", "___", {{'1', "1__", 1}, {'2', "12_", 2}, {'\b', "12_", 1}, {'\x7f', "1__", 1}}},
        // A position that accepts nothing stops the typing; the caret does not skip it.
        {"0x0", "_x_", {{'1', "1x_", 1}, {'x', "1x_", 1}, {'2', "1x_", 1}}},
        // Sets, letters and letters-or-digits.
        {"{+-}A&", "___", {{'+', "+__", 1}, {'b', "+b_", 2}, {'9', "+b9", 2}}},
    };
    for (const Case& c : cases) {
        Field f(c.mask, c.blank);
        std::string keys;
        for (const Step& s : c.steps) {
            keys += s.key;
            if (s.key == '\x7f')
                f.Delete();
            else
                f.Char(s.key);
            EXPECT_EQ(s.text, f.text) << c.mask << " after " << keys;
            EXPECT_EQ(s.caret, f.start) << c.mask << " after " << keys;
        }
    }
}

TEST(KeyFilter, SelectionsCaretsAndShortTexts)
{
    KeyFilter f("000", "___");
    struct Case {
        const char* what;
        KeyFilter::Edit edit;
        const char* text;
        int caret;
    } cases[] = {
        {"backspace at the second position", f.Type("123", 1, 1, '\b'), "1_3", 0},
        {"backspace at the first position", f.Type("123", 0, 0, '\b'), "_23", 0},
        {"backspace over a selection", f.Type("123", 0, 2, '\b'), "__3", 0},
        {"backspace with the caret after the end", f.Type("123", 3, 3, '\b'), "12_", 1},
        {"delete over a selection", f.Delete("123", 1, 3), "1__", 1},
        {"delete after the end", f.Delete("123", 3, 3), "123", 3},
        {"typing after the end replaces the last", f.Type("123", 3, 3, '9'), "129", 2},
        {"a short text gets the rest of the template", f.Type("1", 1, 1, '2'), "12_", 2},
        {"typing over a selection writes at its start", f.Type("123", 0, 3, '7'), "723", 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.edit.changed) << c.what;
        EXPECT_EQ(c.text, c.edit.text) << c.what;
        EXPECT_EQ(c.caret, c.edit.caret) << c.what;
    }
    EXPECT_FALSE(f.Type("123", 1, 1, 'x').changed);
}

TEST(KeyFilter, WithoutUsablePositionsEveryKeyIsRefused)
{
    struct Case {
        const char* mask;
        const char* blank;
    } cases[] = {{"", ""}, {"", "__"}, {"00", "_"}, {"000", ""}};
    for (const Case& c : cases) {
        KeyFilter f(c.mask, c.blank);
        EXPECT_FALSE(f.Usable()) << c.mask << "/" << c.blank;
        EXPECT_FALSE(f.Type("", 0, 0, '1').changed) << c.mask << "/" << c.blank;
        EXPECT_FALSE(f.Type("1", 1, 1, '\b').changed) << c.mask << "/" << c.blank;
        EXPECT_FALSE(f.Delete("1", 0, 0).changed) << c.mask << "/" << c.blank;
    }
    EXPECT_TRUE(KeyFilter("00", "__").Usable());
}
