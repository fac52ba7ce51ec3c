#include "KvInStream.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Tokens, NumbersInCNotation)
{
    struct Case {
        const char* text;
        std::int32_t value;
        const char* rest;   // what the next word read gives
        bool failed;
    } cases[] = {
        {"010 x", 8, "x", false},        {"0x200 x", 512, "x", false},
        {"0X1f x", 31, "x", false},      {"0x0 x", 0, "x", false},
        {"08 x", 0, "8", false},         {"09", 0, "9", false},
        {"-12 x", -12, "x", false},      {"+7 x", 7, "x", false},
        {"  \n\t42 x", 42, "x", false},  {"0xg", 0, "xg", false},
        {"abc", 0, "", true},            {"- 5", 0, "", true},
        {"99999999999 x", INT32_MAX, "x", false},
        {"-99999999999999999999999 x", INT32_MIN, "x", false},
    };
    for (const Case& c : cases) {
        KvTextStream in(c.text);
        EXPECT_EQ(c.value, in.ReadNumber()) << c.text;
        EXPECT_EQ(c.failed, in.Failed()) << c.text;
        if (!c.failed) {
            EXPECT_EQ(c.rest, in.ReadWord(51)) << c.text;
        }
    }
}

TEST(Tokens, ClampingMarksTheSourceFailedWhereTheFieldAsks)
{
    struct Case {
        const char* text;
        bool sixteen;
        bool failOnClamp;
        std::int32_t value;
        bool failed;
    } cases[] = {
        {"40000", true, false, 32767, true},
        {"-40000", true, false, -32768, true},
        {"32767", true, false, 32767, false},
        {"5000000000", false, false, INT32_MAX, false},
        {"5000000000", false, true, INT32_MAX, true},
        {"70000", false, true, 70000, false},
    };
    for (const Case& c : cases) {
        KvTextStream in(std::string(c.text) + " ");
        std::int32_t v = c.sixteen ? in.ReadNumber16() : in.ReadNumber(c.failOnClamp);
        EXPECT_EQ(c.value, v) << c.text;
        EXPECT_EQ(c.failed, in.Failed()) << c.text;
    }
}

TEST(Tokens, WordsTagsAndLines)
{
    KvTextStream in("  averyveryverylongword next\n  FNAM  value text  \r\nABCDEF\n-NEXrest");
    EXPECT_EQ("averyv", in.ReadWord(6));   // cut, and the rest of the word is not left behind
    EXPECT_EQ("next", in.ReadWord(51));
    EXPECT_EQ("FNAM", in.ReadTag());
    EXPECT_EQ("value text  ", in.ReadRestOfLine(99));
    EXPECT_EQ("ABC", in.ReadRestOfLine(3));   // cut, and the line's rest is dropped
    EXPECT_EQ("-NEX", in.ReadTag());
    EXPECT_EQ("rest", in.ReadRestOfLine(99));
    EXPECT_TRUE(in.Eof());
    EXPECT_FALSE(in.Good());
}

TEST(Tokens, GetLineStopsAtItsDelimiter)
{
    KvTextStream in("one\rtwo\r\r");
    EXPECT_EQ("one", in.GetLine(256, '\r'));
    EXPECT_EQ("two", in.GetLine(256, '\r'));
    EXPECT_EQ("", in.GetLine(256, '\r'));
    EXPECT_TRUE(in.Good());
    EXPECT_EQ("", in.GetLine(256, '\r'));
    EXPECT_TRUE(in.Failed());
}

TEST(Tokens, ReadingPastTheEndNeverLeavesTheData)
{
    KvTextStream in("AB");
    char tag[4];
    in.ReadTag(tag);
    EXPECT_EQ('A', tag[0]);
    EXPECT_EQ('B', tag[1]);
    EXPECT_EQ(0, tag[2]);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(0, in.ReadNumber());
    EXPECT_EQ("", in.ReadWord(10));
    EXPECT_EQ("", in.ReadRestOfLine(10));
}

TEST(ReadRect, RelativeFieldsFollowThePreviousRectangle)
{
    KRect previous{};   // one run's, shared by its streams
    struct Case {
        const char* text;
        KRect expected;
    } cases[] = {
        {"10 20 100 30", {10, 20, 110, 50}},
        {"+85 +0 +0 +0", {95, 20, 195, 50}},
        {"-160 +25 100 20", {-65, 45, 35, 65}},
        {"5 6 +999 -1", {5, 6, 105, 26}},   // a relative size takes the previous size
        {"09 1 2 3", {0, 9, 1, 11}},        // 09 reads as 0 and the 9 as the next field
    };
    for (const Case& c : cases) {
        KvTextStream in(c.text);
        in.SharePreviousRect(&previous);
        KRect r = in.ReadRect();
        EXPECT_EQ(c.expected, r) << c.text << " gave " << r.left << "," << r.top << "," << r.right << ","
                                 << r.bottom;
        EXPECT_EQ(c.expected, previous) << c.text;
    }
}

TEST(KvTextStream, FileBytesReadInTextMode)
{
    EXPECT_EQ("a\nb\rc\n\n", KvTextStream::FromFileBytes("a\r\nb\rc\r\n\n"));
}
