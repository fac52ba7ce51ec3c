/*
 * Checks the text helpers and the packet format, from single characters up to a whole frame.
 * Fields are written into a Packet, which Finish completes, and are then read back into a list.
 * The sizes are added up by hand, so a change in the layout shows even if writing and reading
 * still agree.
 */
#include "FieldCodec.h"
#include "FieldList.h"
#include "Packet.h"
#include "TextRoutines.h"

#include <gtest/gtest.h>

TEST(TextRoutines, UnescapeAndTrim)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\\x41", "A"},           {"C:\\dir\\file", "C:\\dir\\file"}, {"\\x4", "\\x4"},
        {"a\\xZ1b\\x42", "a\\xZ1bB"}, {"\\X6a", "j"},                 {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        // The return value is the new length. Only \x or \X with two hex digits is replaced:
        // "\X6a" becomes "j".
        EXPECT_EQ(static_cast<int>(std::string(c.out).size()), UnescapeText(s)) << c.in;
        EXPECT_EQ(c.out, s) << c.in;
    }
    // Trailing spaces, CR and LF go, but a tab stops the trimming, so the space before it stays
    // too.
    std::string t = "text \t\r\n \r\n";
    TrimRight(t);
    EXPECT_EQ("text \t", t);
}

TEST(FieldCodec, PageRecordsRoundTrip)
{
    FieldList fields;
    fields.Set("FNAM", "Ann");
    fields.Set("_CAL", "555");
    fields.Set("dlpr", "9");
    fields.Set(";MTH", ";FTP");
    fields.Set("EMPT", "");

    Packet all('D');
    WriteFields(all, fields, 0);
    all.Finish();
    // 8 header bytes, five records, the 8-byte terminator, the checksum.
    EXPECT_EQ(8 + (4 + 1 + 3 + 1) + (4 + 1 + 3 + 1) + (4 + 1 + 1 + 1) + (4 + 1 + 4 + 1) + (4 + 1 + 1) + 8 + 2,
              all.Length());
    // The field leaves out the 8 header bytes but counts the checksum: 59 - 8 = 51 here.
    EXPECT_EQ(static_cast<std::uint32_t>(all.Length() - 8), all.LengthField());
    EXPECT_EQ(all.Checksum(), all.StoredChecksum());

    FieldList back;
    ReadFields(all, nullptr, &back, 0);
    ASSERT_EQ(5, back.Count());
    EXPECT_EQ("Ann", back.GetValue("FNAM"));
    EXPECT_EQ("", back.GetValue("EMPT"));

    // ReadFields replaces what the list held; otherwise the five earlier fields would still be
    // counted.
    ReadFields(all, nullptr, &back, 1);
    EXPECT_EQ(2, back.Count());   // ';', '_' and lower-case tags passed over
    EXPECT_NE(nullptr, back.Find("FNAM"));

    Packet some('D');
    // Mode 2 leaves the '_' tag out of the packet but keeps the lower-case one.
    WriteFields(some, fields, 2);
    some.Finish();
    ReadFields(some, nullptr, &back, 0);
    EXPECT_EQ(nullptr, back.Find("_CAL"));
    EXPECT_NE(nullptr, back.Find("dlpr"));
}

TEST(Packet, SequenceWrapsAndFrameLayout)
{
    Packet p('Y');
    EXPECT_EQ(1, p.Bytes()[6]);
    EXPECT_EQ('Y', p.Bytes()[7]);
    // The constructor already took number 1, so 99 starts lead to 100; the next one goes back to
    // 1, not 0.
    for (int i = 0; i < 99; ++i)
        p.Start('D');
    EXPECT_EQ(100, p.Bytes()[6]);
    p.Start('N');
    EXPECT_EQ(1, p.Bytes()[6]);
    p.Finish();
    EXPECT_EQ(10, p.Length());
    EXPECT_EQ(2u, p.LengthField());
    // With no data the checksum is the sequence byte plus the type byte, 1 + 78 = 79.
    EXPECT_EQ(1 + 'N', p.StoredChecksum());
}
