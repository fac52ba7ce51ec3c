/*
 * Checks how BreakLine cuts one line off a text and how ListRecord places a record's fields on
 * printed pages. Lines fill slots 18 units apart downwards, in columns at x 50, 300 and 550, and a
 * further page follows the third column. Texts wrap at 48 characters in the first column and at 32
 * in later ones, and a long text also blocks its slots in the columns it reaches into. The tests
 * build a FieldList in print order and compare the text, x and y of single lines, so most expected
 * numbers follow from these steps.
 */
#include "FieldList.h"
#include "PrintLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The letter, three digits and the closing zero fill the five bytes exactly. Numbers must stay
// within 0 to 999: 1000 would be cut to "F100" and repeat a tag.
std::string Tag(int i)
{
    char tag[5];
    std::snprintf(tag, sizeof tag, "F%03d", i);
    return tag;
}

// A record of count short fields F000, F001, ...
FieldList ShortFields(int count)
{
    FieldList list;
    for (int i = 0; i < count; ++i)
        list.Set(Tag(i).c_str(), "x");
    return list;
}

// A break uses the last blank whose index is below the width and drops that blank. In "one two
// three" the second blank has index 7, so width 8 still gives "one two" while width 7 falls back
// to "one".
TEST(BreakLine, CutsOneLine)
{
    // Without a usable blank the cut is hard: the character at the width gives way to the closing
    // zero and is handed back in cut. "abcdefghij" at 4 leaves "abcd", cut 'e' and rest "fghij".
    // In "abcd efgh" the blank has index 4, not below 4, so it is itself the cut character. Widths
    // of 0 and below still use up one character.
    struct Case {
        const char* text;
        int width;
        const char* line;
        const char* rest;  // null: none
        char cut;
    } cases[] = {
        {"", 48, "", nullptr, 0},
        {"short text", 48, "short text", nullptr, 0},
        {"exactly ten", 11, "exactly ten", nullptr, 0},
        {"one two three", 9, "one two", "three", 0},
        {"one two three", 8, "one two", "three", 0},
        {"one two three", 7, "one", "two three", 0},
        {"abcdefghij", 4, "abcd", "fghij", 'e'},
        {"abcd efgh", 4, "abcd", "efgh", ' '},
        {" abcdefgh", 4, "", "abcdefgh", 0},
        {"abc", 0, "", "bc", 'a'},
        {"abc", -5, "", "bc", 'a'},
    };
    for (const Case& c : cases) {
        // BreakLine shortens the text in place, so each case needs a writable copy.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s", c.text);
        // Starts as a value no case expects, to show that cut is also set to 0 when nothing is cut
        // hard.
        char cut = 'z';
        char* rest = BreakLine(buffer, c.width, &cut);
        EXPECT_STREQ(c.line, buffer) << '"' << c.text << "\" at " << c.width;
        if (c.rest) {
            EXPECT_STREQ(c.rest, rest ? rest : "(none)") << '"' << c.text << "\" at " << c.width;
        } else {
            EXPECT_EQ(nullptr, rest) << '"' << c.text << "\" at " << c.width;
        }
        EXPECT_EQ(c.cut, cut) << '"' << c.text << "\" at " << c.width;
    }
    char cut = 'z';
    EXPECT_EQ(nullptr, BreakLine(nullptr, 10, &cut));
    EXPECT_EQ(0, cut);
}

TEST(ListRecord, EmptyTextPrintsItsTagAndTwoBlanks)
{
    FieldList list;
    list.Set("LNAM", "");
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    ASSERT_EQ(1u, pages.size());
    ASSERT_EQ(1u, pages[0].size());
    EXPECT_EQ(50, pages[0][0].x);
    EXPECT_EQ(-100, pages[0][0].y);
    EXPECT_EQ("<LNAM>  ", pages[0][0].text);
}

TEST(ListRecord, AShortTagStandsRightAlignedInFour)
{
    // A script tag word of fewer than four characters leaves zero bytes.
    FieldList list;
    // The explicit length keeps the zero bytes in the string; built from the literal alone it
    // would end at the first one.
    list.Set(std::string("AB\0\0", 4).c_str(), "x");
    list.Set(std::string("\0\0\0\0", 4).c_str(), "y");
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    ASSERT_EQ(2u, pages[0].size());
    EXPECT_EQ("<  AB>  x", pages[0][0].text);
    EXPECT_EQ("<    >  y", pages[0][1].text);
}

TEST(ListRecord, WrapsAtTheLastBlankWithinTheWidth)
{
    // 44 characters, a blank, then more: the first line ends before the blank.
    const std::string first = "The quick brown fox jumps over the lazy dog a";
    // The blank before "second" has index 45 and the next one index 52, so at width 48 the break
    // falls after first. The following line is indented by eight blanks, the length of "<COMM>  ".
    const std::string text = first + " second line";
    FieldList list;
    list.Set("COMM", text);
    list.Set("NEXT", "n");
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    ASSERT_EQ(3u, pages[0].size());
    EXPECT_EQ("<COMM>  " + first, pages[0][0].text);
    EXPECT_EQ("        second line", pages[0][1].text);
    EXPECT_EQ(-118, pages[0][1].y);
    EXPECT_EQ("<NEXT>  n", pages[0][2].text);
    EXPECT_EQ(-136, pages[0][2].y);
}

TEST(ListRecord, CutsALongWordHardAndCarriesTheCutCharacter)
{
    // Neighbouring letters differ, so a lost character would show. The first line takes indexes 0
    // to 47; the second must begin with the character at index 48, which BreakLine hands back in
    // cut.
    std::string word;
    for (int i = 0; i < 60; ++i)
        word += static_cast<char>('a' + i % 26);
    FieldList list;
    list.Set("ADDR", word);
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    ASSERT_EQ(2u, pages[0].size());
    EXPECT_EQ("<ADDR>  " + word.substr(0, 48), pages[0][0].text);
    EXPECT_EQ("        " + word.substr(48), pages[0][1].text);
}

TEST(ListRecord, FieldsOfTheProgramNeverPrint)
{
    // The tags left out begin with an underscore, a semicolon or a small letter. Zeta has small
    // letters only after its first character and prints.
    FieldList list;
    list.Set("_CAL", "5550127");
    list.Set(";MTH", ";FMR");
    list.Set("dlpr", "1");
    list.Set("zzzz", "1");
    list.Set("LNAM", "Smith");
    list.Set("Zeta", "kept");
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    ASSERT_EQ(1u, pages.size());
    ASSERT_EQ(2u, pages[0].size());
    EXPECT_EQ("<LNAM>  Smith", pages[0][0].text);
    EXPECT_EQ("<Zeta>  kept", pages[0][1].text);
}

TEST(ListRecord, ColumnsHoldFortyNineLinesOnTheFaxFormAndThirtyFourOnTheMailer)
{
    // Enough to pass two full columns of either form: 98 lines on the fax form, 68 on the mailer.
    FieldList list = ShortFields(120);
    struct Case {
        ListingArea area;
        int perColumn;
    } cases[] = {{PrintLayout::kFaxListing, 49}, {PrintLayout::kMailListing, 34}};
    for (const Case& c : cases) {
        auto pages = ListRecord(&list, c.area);
        const PrintedPage& page = pages[0];
        ASSERT_GT(page.size(), static_cast<std::size_t>(2 * c.perColumn)) << c.perColumn;
        EXPECT_EQ(50, page[c.perColumn - 1].x);
        // Both forms end at the same height; the mailer's first page starts lower and so holds
        // fewer lines. On the fax form the last slot is -100 - 48 * 18 = -964.
        EXPECT_EQ(-964, page[c.perColumn - 1].y) << c.perColumn;
        EXPECT_EQ(300, page[c.perColumn].x) << c.perColumn;
        EXPECT_EQ(c.area.top, page[c.perColumn].y) << c.perColumn;
        EXPECT_EQ("<" + Tag(c.perColumn) + ">  x", page[c.perColumn].text);
        EXPECT_EQ(550, page[2 * c.perColumn].x) << c.perColumn;
    }
}

TEST(ListRecord, LaterColumnsWrapNarrower)
{
    FieldList list = ShortFields(49);
    list.Set("LONG", std::string(40, 'w'));  // first line of column 2, 32 wide
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    const PrintedPage& page = pages[0];
    ASSERT_EQ(51u, page.size());
    EXPECT_EQ("<LONG>  " + std::string(32, 'w'), page[49].text);
    EXPECT_EQ("        " + std::string(8, 'w'), page[50].text);
}

TEST(ListRecord, AFortyCharacterTextBlocksItsSlotsInColumnsTwoAndThree)
{
    // Slot 0 of column 1 holds a text of span 3 (40 / 16 + 1).
    FieldList list;
    list.Set("COMM", std::string(40, 'c'));
    for (int i = 0; i < 120; ++i)
        list.Set(Tag(i).c_str(), "x");
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    const PrintedPage& page = pages[0];
    for (const TextPlacement& line : page) {
        if (line.x == 300 || line.x == 550) {
            EXPECT_NE(-100, line.y) << line.text << " at x " << line.x;
        }
    }
    // It fits one line: the columns' second slots are free.
    auto firstIn = [&](int x) {
        for (const TextPlacement& line : page)
            if (line.x == x)
                return line.y;
        // An empty column gives 0, which matches neither expected height, so it fails the checks
        // below.
        return 0;
    };
    // With slot 0 blocked, the first line stands in slot 1: -100 - 18 = -118.
    EXPECT_EQ(-118, firstIn(300));
    EXPECT_EQ(-118, firstIn(550));
}

TEST(ListRecord, BlockedBottomSlotsPushALinePastTheColumnsEnd)
{
    // Column 1 ends with a long text at its last slots; column 2's last
    // line then lands below them, and column 3 follows after it.
    FieldList list = ShortFields(47);
    // The text has 51 characters, and 51 / 16 + 1 in whole numbers is 4. It wraps at the blank
    // after the 40 letters, so it takes two lines.
    list.Set("LONG", std::string(40, 'l') + " " + std::string(10, 'm'));  // slots 47 and 48, span 4
    // Counting from 100 keeps these tags apart from F000 to F046 above.
    for (int i = 100; i < 200; ++i)
        list.Set(Tag(i).c_str(), "x");
    auto pages = ListRecord(&list, PrintLayout::kFaxListing);
    const PrintedPage& page = pages[0];
    ASSERT_EQ("        " + std::string(10, 'm'), page[48].text);
    EXPECT_EQ(-964, page[48].y);
    // Column 2 has slots 0..46 free: 47 lines, then slot 49 past the end.
    EXPECT_EQ(300, page[49 + 46].x);
    EXPECT_EQ(-928, page[49 + 46].y);
    EXPECT_EQ(300, page[49 + 47].x);
    EXPECT_EQ(-982, page[49 + 47].y);
    EXPECT_EQ(550, page[49 + 48].x);
    EXPECT_EQ(-100, page[49 + 48].y);
}

TEST(ListRecord, ARecordLongerThanThreeColumnsGoesOnOverFurtherPages)
{
    FieldList list = ShortFields(3 * 34 + 60);
    auto pages = ListRecord(&list, PrintLayout::kMailListing);
    ASSERT_EQ(2u, pages.size());
    ASSERT_EQ(3u * 34, pages[0].size());
    ASSERT_EQ(60u, pages[1].size());
    EXPECT_EQ("<" + Tag(3 * 34) + ">  x", pages[1][0].text);
    EXPECT_EQ(50, pages[1][0].x);
    EXPECT_EQ(-100, pages[1][0].y);
    EXPECT_EQ(300, pages[1][49].x);
    EXPECT_EQ(-100, pages[1][49].y);

    // Exactly three full columns start no empty page.
    FieldList full = ShortFields(3 * 49);
    EXPECT_EQ(1u, ListRecord(&full, PrintLayout::kFaxListing).size());
}

TEST(ListRecord, NoRecordGivesOneEmptyPage)
{
    // A null record is allowed and still gives a page, so pages[0] can be read here too.
    auto pages = ListRecord(nullptr, PrintLayout::kFaxListing);
    ASSERT_EQ(1u, pages.size());
    EXPECT_TRUE(pages[0].empty());
}

}  // namespace
