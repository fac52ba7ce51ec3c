/*
 * Checks how text is cut to a fixed buffer, and how a field, a four-character tag with a value, is
 * written out and parsed back. The string cases fill a buffer by different routes and then append,
 * because the limit has to hold on each way in. The field cases compare exact bytes, the zero that
 * ends a record included. The last table sorts tags by their first character.
 */
#include "Field.h"
#include "KStr255.h"

#include <gtest/gtest.h>

#include <string>

TEST(KStr255, CutsLongInputToItsBuffer)
{
    const std::string longText(300, 'x');
    KStr255 fromText(longText.c_str());
    KStr255 fromChars(longText.data(), longText.size());
    EXPECT_EQ(255, fromText.Length());
    EXPECT_EQ(255, fromChars.Length());

    // The buffer is full at 255, so these appends must change nothing; a one-byte length would
    // otherwise wrap to a small number.
    fromChars.AppendChar('y');
    fromChars.Append("zz");
    EXPECT_EQ(std::string(255, 'x'), fromChars.Str());
}

TEST(KString, AssignAppendAndFindStayWithinCapacity)
{
    // One of the six bytes holds the length, which leaves room for five characters.
    std::uint8_t buffer[6];
    KString s(buffer, sizeof buffer);
    s.Assign("abcdefgh");
    EXPECT_EQ(5, s.Length());
    s.Assign("ab");
    s.Append("cdef");
    EXPECT_EQ(std::string("abcde"), std::string(s.Chars(), s.Length()));

    // Positions count from 1 and 0 means not found: "cd" is at 3 in "abcde".
    EXPECT_EQ(3, s.Find("cd", 2, 1));
    EXPECT_EQ(1, s.Find("cd", 2, 3));  // relative to the start position
    EXPECT_EQ(0, s.Find("ab", 2, 2));
    EXPECT_EQ(0, s.Find("de", 2, 5));
    EXPECT_EQ(4, s.Find("de", 2, 1));
}

TEST(KString, ALargerBufferStillHoldsAtMost255Characters)
{
    // The length lives in one byte, whatever the buffer's size.
    std::uint8_t buffer[400];
    KString s(buffer, sizeof buffer);
    const std::string longText(300, 'x');
    s.Assign(longText.data(), longText.size());
    EXPECT_EQ(255, s.Length());
    s.AppendChar('y');
    s.Append("zz");
    EXPECT_EQ(255, s.Length());
    EXPECT_EQ(std::string(255, 'x'), std::string(s.Chars(), s.Length()));
}

TEST(Field, TextForms)
{
    Field f("FNAM", "Ann", 3);
    std::string out;
    f.WriteRecord(out);
    // Nine bytes: four of the tag, the colon, three of the value and the ending zero.
    EXPECT_EQ(std::string("FNAM:Ann\0", 9), out);

    out.clear();
    f.WriteLine(out, '\r');
    f.WriteValueTab(out);
    f.WriteTagTab(out);
    EXPECT_EQ("FNAM:Ann\rAnn\tFNAM\t", out);

    char buffer[256];
    f.GetValue(buffer);
    EXPECT_STREQ("Ann", buffer);
}

TEST(Field, ARecordNeverCarriesAZeroByteInsideItsText)
{
    // A reader takes the text up to the first zero byte and what follows as
    // the next record ("PRNM:Other" here), so a value is sent up to its first
    // zero byte.
    Field f("MFGR", "BR\0PRNM:Other", 13);
    std::string out;
    f.WriteRecord(out);
    EXPECT_EQ(std::string("MFGR:BR\0", 8), out);
}

TEST(Field, ParseTakesOnlyTheTagColonForm)
{
    struct Case {
        const char* text;
        bool taken;
        const char* tag;
        const char* value;
    } cases[] = {
        {"LNAM:Smith", true, "LNAM", "Smith"},
        {"LNAM:", true, "LNAM", ""},
        {"LNAM", false, "OLDT", "old"},
        {"LNAMX:1", false, "OLDT", "old"},
        {"AB:CD", false, "OLDT", "old"},
    };
    for (const Case& c : cases) {
        // A refused text must leave this old tag and value in place; to be taken, it needs the
        // colon as its fifth character.
        Field f("OLDT", "old", 3);
        EXPECT_EQ(c.taken, f.Parse(std::string(c.text))) << c.text;
        EXPECT_EQ(c.tag, f.TagStr()) << c.text;
        EXPECT_EQ(c.value, f.Str()) << c.text;
    }
}

TEST(Tags, ClassificationByFirstCharacter)
{
    struct Case {
        const char* tag;
        TagKind kind;
        bool exported;
    } cases[] = {
        {"-NEX", TagKind::Decoration, true}, {";MTH", TagKind::Choice, false},
        {"_CAL", TagKind::Internal, false},  {"itcd", TagKind::ProgramOnly, false},
        {"zXYZ", TagKind::ProgramOnly, false}, {"=SRM", TagKind::Control, true},
        {"FNAM", TagKind::Ordinary, true},   {"1ABC", TagKind::Ordinary, true},
        {"\xe9TAG", TagKind::Ordinary, true},
    };
    // The byte E9 is negative where char is signed, and a tag starting with it must still count as
    // ordinary.
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, ClassifyTag(c.tag)) << c.tag;
        EXPECT_EQ(c.exported, IsExportedTag(c.tag)) << c.tag;
    }
}
