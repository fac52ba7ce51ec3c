/*
 * Builds small BMP files in memory and checks what BackgroundPicture makes of them. MakeBmp lays
 * out the file header, a 40-byte information header, the colour table and the pixel rows, writing
 * the 32-bit fields through Put32. Some tests pass the bytes on as built, others first spoil one
 * field or cut the file short. Spoilt files must give neither a picture nor a palette.
 */
#include "BackgroundPicture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Writes the low byte first, as BMP fields are stored: 1078 (0x436) becomes the bytes 36 04 00 00.
// The string must already reach to at + 4.
void Put32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// An 8-bit BMP of width x height with `colours` table entries; entry i is
// blue i, green i + 1, red i + 2.
std::string MakeBmp(int width, int height, int colours, int bits = 8)
{
    // Rows are padded to whole 32-bit units. 4 pixels of 4 bits are 16 bits, and (16 + 31) / 32 *
    // 4 gives 4 bytes; 40 pixels of 8 bits fill 40 bytes without padding.
    const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
    // 54 is the 14-byte file header plus the 40-byte information header. With 256 colours of 4
    // bytes the pixels start at 1078.
    const std::size_t offset = 54 + 4 * std::size_t(colours);
    std::string s(offset + stride * std::size_t(height < 0 ? -height : height), '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 2, static_cast<std::uint32_t>(s.size()));
    Put32(s, 10, static_cast<std::uint32_t>(offset));
    Put32(s, 14, 40);
    Put32(s, 18, static_cast<std::uint32_t>(width));
    Put32(s, 22, static_cast<std::uint32_t>(height));
    s[26] = 1;
    s[28] = static_cast<char>(bits);
    Put32(s, 46, static_cast<std::uint32_t>(colours));
    for (int i = 0; i < colours; ++i) {
        s[54 + 4 * i] = static_cast<char>(i);
        s[55 + 4 * i] = static_cast<char>(i + 1);
        s[56 + 4 * i] = static_cast<char>(i + 2);
    }
    s[offset] = 'P';  // the first pixel
    return s;
}
}  // namespace

TEST(BackgroundPicture, EightBitPictureGivesItsPixelsAndPalette)
{
    const std::string bytes = MakeBmp(40, 30, 256);
    BackgroundPicture picture(bytes);
    ASSERT_TRUE(picture.HasPicture());
    ASSERT_TRUE(picture.HasPalette());
    EXPECT_EQ(40, picture.Width());
    EXPECT_EQ(30, picture.Height());
    EXPECT_EQ('P', *static_cast<const char*>(picture.Pixels()));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 14, picture.Info(), 40));  // the information header
    const std::vector<PaletteColour> palette = picture.PaletteColours();
    // Of the 256 table entries the first 236 come back. The last of them, entry 235, was written
    // as blue 235, green 236, red 237.
    ASSERT_EQ(236u, palette.size());
    EXPECT_EQ(2, palette[0].red);
    EXPECT_EQ(1, palette[0].green);
    EXPECT_EQ(0, palette[0].blue);
    EXPECT_EQ(237, palette[235].red);
    EXPECT_EQ(236, palette[235].green);
    EXPECT_EQ(235, palette[235].blue);
}

TEST(BackgroundPicture, PixelsFollowTheColoursUsed)
{
    const std::string bytes = MakeBmp(300, 200, 236);
    BackgroundPicture picture(bytes);
    ASSERT_TRUE(picture.HasPicture());
    EXPECT_TRUE(picture.HasPalette());  // the file is longer than 1078 bytes
    const char* info = static_cast<const char*>(picture.Info());
    // The pixels follow 236 entries, 984 bytes after the header's start, and not a full table of
    // 256, which would put them at 1064.
    EXPECT_EQ(40 + 4 * 236, static_cast<const char*>(picture.Pixels()) - info);
}

TEST(BackgroundPicture, TopDownPictureHasItsRowCountAsHeight)
{
    BackgroundPicture picture(MakeBmp(40, -30, 256));
    ASSERT_TRUE(picture.HasPicture());
    EXPECT_EQ(30, picture.Height());
}

TEST(BackgroundPicture, SmallFileHasAPictureButNoPalette)
{
    // 54 + 4 * 16 + 2 rows of 4 bytes make 126 bytes, well short of 1078.
    BackgroundPicture picture(MakeBmp(4, 2, 16, 4));
    EXPECT_TRUE(picture.HasPicture());
    EXPECT_FALSE(picture.HasPalette());
    EXPECT_TRUE(picture.PaletteColours().empty());
}

TEST(BackgroundPicture, BrokenFilesCountAsNoPicture)
{
    std::string truncated = MakeBmp(40, 30, 256);
    truncated.resize(truncated.size() - 1);
    std::string notBmp = MakeBmp(40, 30, 256);
    notBmp[0] = 'X';
    std::string tooManyColours = MakeBmp(40, 30, 256);
    // A table of 100000 entries would take 400000 bytes, but the whole file has 1078 + 30 * 40 =
    // 2278.
    Put32(tooManyColours, 46, 100000);
    std::string otherHeader = MakeBmp(40, 30, 256);
    Put32(otherHeader, 14, 124);
    std::string zeroWidth = MakeBmp(40, 30, 256);
    Put32(zeroWidth, 18, 0);
    std::string oddBits = MakeBmp(40, 30, 256);
    oddBits[28] = 7;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},           {"header only", std::string(20, 'B')},
        {"truncated", truncated}, {"not BM", notBmp},
        {"colours", tooManyColours}, {"V5 header", otherHeader},
        {"zero width", zeroWidth}, {"bit count", oddBits},
    };
    for (const Case& c : cases) {
        BackgroundPicture picture(c.bytes);
        EXPECT_FALSE(picture.HasPicture()) << c.name;
        EXPECT_FALSE(picture.HasPalette()) << c.name;
    }
}
