/*
 * Checks how a text stream turns script text into numbers, words, tags, lines and rectangles, and
 * what state it is in afterwards. Most cases read a value and then look at the failed flag or the
 * next word, because a read must leave the stream exactly where the following one expects it. The
 * rectangle cases also depend on a previous rectangle that lives outside the stream, first in a
 * local variable and then in the interpreter, so that relative fields work across streams.
 */
#include "KvInStream.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Tokens, NumbersInCNotation)
{
    // A leading 0 means octal and 0x hexadecimal, and reading stops at the first character that is
    // no digit of that base: "08" gives 0 and leaves the 8, "0xg" gives 0 and leaves "xg". Without
    // a digit, or with a blank after the sign, the stream fails. Too large a number is clamped
    // without failing here.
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
    // A clamped 16-bit number fails the stream; a clamped 32-bit one does so only when the caller
    // asks. 32767 just fits and is no clamp.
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
        // The added blank ends the number before the end of the text is reached.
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
    // Blanks before the value are skipped, those after it are kept, and the CR LF is not part of
    // the result.
    EXPECT_EQ("value text  ", in.ReadRestOfLine(99));
    EXPECT_EQ("ABC", in.ReadRestOfLine(3));   // cut, and the line's rest is dropped
    // A tag is four characters whatever follows, so "rest" needs no blank before it.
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
    // The third line is empty but was ended by its delimiter, so the stream is still good; only
    // the fourth call finds nothing left and fails.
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
    // Once the stream has failed, further reads give 0 or empty text.
    EXPECT_EQ(0, in.ReadNumber());
    EXPECT_EQ("", in.ReadWord(10));
    EXPECT_EQ("", in.ReadRestOfLine(10));
}

TEST(ReadRect, RelativeFieldsFollowThePreviousRectangle)
{
    // The fields are left, top, width and height, the result holds edges: 10 20 100 30 ends at 110
    // and 50. A signed left or top is added to the previous one, so +85 gives 95. The cases build
    // on each other and must stay in this order.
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

TEST(ReadRect, AbsurdNumbersStopAtTheCoordinateLimits)
{
    const std::int32_t kMax = INT_MAX, kMin = INT_MIN;
    // Sums stop at the limit instead of wrapping: in the first case the width is clamped to kMax,
    // 1 + kMax stays kMax, and the missing height counts as 0.
    struct Case {
        const char* script;
        KRect start;
        KRect expected;   // the last rectangle read
    } cases[] = {
        // Found by the reader's fuzz target: each once overflowed an edge.
        {">R 1 1 8888888888", {}, {1, 1, kMax, 1}},
        {">R 20 +02 -5 +0\n0P\n>R 55555555555277+0277777777777$s", {}, {kMax, kMax, kMax, kMax}},
        {">R 10 +55555555555520 -5 20 -+0", {}, {10, kMax, 10, kMax}},
        {">R 10 +20 -5 555555555554AM", {}, {10, 20, 10, kMax}},
        // The same at the other edges and limits.
        {">R 1 0 0 0\n>R +2147483647 0 0 0", {}, {kMax, 0, kMax, 0}},
        {">R -2147483648 -2147483648 0 0\n>R -1 -1 +0 +0", {}, {kMin, kMin, kMin, kMin}},
        {">R 0 0 +0 +0", {kMin, kMin, kMax, kMax}, {0, 0, kMax, kMax}},   // the previous size overflows
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        // Run first by each script, this plants the starting rectangle before any R reads one.
        f.interpreter.RegisterCommand("S", [&c](ScriptInterpreter& s) { s.Source().SetPreviousRect(c.start); });
        f.interpreter.RegisterCommand("R", [](ScriptInterpreter& s) { s.Source().ReadRect(); });
        f.Run(std::string(">S\n") + c.script);
        const KRect r = f.interpreter.PreviousRect();
        EXPECT_EQ(c.expected, r) << c.script << " gave " << r.left << "," << r.top << "," << r.right << ","
                                 << r.bottom;
    }
    // The true width is 4294967295, too large for 32 bits, so the differences are held at the
    // limits too.
    EXPECT_EQ(kMax, (KRect{kMin, kMin, kMax, kMax}.Width()));
    EXPECT_EQ(kMin, (KRect{kMax, kMax, kMin, kMin}.Height()));
}

TEST(ReadRect, ThePreviousRectangleOutlivesScriptsIncludesAndReloads)
{
    ScriptFixture f;
    f.interpreter.RegisterCommand("R", [](ScriptInterpreter& s) { s.Source().ReadRect(); });
    f.env.files["C:\\prog\\inc.txt"] = ">R +1 +1 +0 +0\n";
    f.env.resources["PAGESDE"] = ">R +100 +0 +0 +0\n";
    // Gives 10, 20, 40, 60. The next script moves it to 15, 20, 45, 60, and its include to 16, 21,
    // 46, 61.
    f.Run(">R 10 20 30 40\n>END\n");
    f.Run(">R +5 +0 +0 +0\n>INCLUDE inc.txt\n>END\n");
    EXPECT_EQ((KRect{16, 21, 46, 61}), f.interpreter.PreviousRect());
    f.interpreter.ReloadScript("DE");
    EXPECT_EQ((KRect{116, 21, 146, 61}), f.interpreter.PreviousRect());
}

TEST(KvTextStream, FileBytesReadInTextMode)
{
    // Only a CR directly before an LF is dropped; the lone one between b and c stays.
    EXPECT_EQ("a\nb\rc\n\n", KvTextStream::FromFileBytes("a\r\nb\rc\r\n\n"));
}
