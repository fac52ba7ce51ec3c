/*
 * Checks a BMP file once, in the constructor, and remembers its size and where its pixels start.
 * When a test fails these members stay zero, which is how HasPicture knows. PaletteColours reads
 * the colour table from the same bytes.
 */
#include "BackgroundPicture.h"

#include <cstdlib>

BackgroundPicture::BackgroundPicture(std::string bytes) : bytes_(std::move(bytes))
{
    // Anything that would make StretchDIBits read past the file counts as
    // no picture at all.
    if (bytes_.size() < kFileHeader + kInfoHeader || bytes_[0] != 'B' || bytes_[1] != 'M' ||
        Read32(kFileHeader) != kInfoHeader)
        return;
    const auto width = static_cast<std::int32_t>(Read32(kFileHeader + 4));
    const auto height = static_cast<std::int32_t>(Read32(kFileHeader + 8));
    const unsigned bitCount = static_cast<unsigned char>(bytes_[kFileHeader + 14]) |
                              static_cast<unsigned char>(bytes_[kFileHeader + 15]) << 8;
    const std::uint32_t colorsUsed = Read32(kFileHeader + 32);
    // These limits also keep the size within 32 bits: at most 131068 bytes a row times 32767 rows
    // is 4294705156. A negative height means rows stored from the top down.
    if (width <= 0 || width > 32767 || height == 0 || height > 32767 || height < -32767 || colorsUsed > 256)
        return;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return;
    const std::size_t offset = kFileHeader + kInfoHeader + 4 * std::size_t(colorsUsed);
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 =
    // 16 bytes.
    const std::size_t stride = (std::size_t(width) * bitCount + 31) / 32 * 4;
    const std::size_t rows = static_cast<std::size_t>(std::abs(height));
    // offset is compared first, because the unsigned subtraction would wrap if it lay past the
    // end.
    if (offset > bytes_.size() || stride * rows > bytes_.size() - offset)
        return;
    width_ = width;
    height_ = static_cast<int>(rows);
    pixelOffset_ = offset;
}

std::uint32_t BackgroundPicture::Read32(std::size_t at) const
{
    std::uint32_t value = 0;
    // The lowest byte is stored first, so 28 00 00 00 gives 40. The caller makes sure that four
    // bytes are there.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes_[at + i]);
    return value;
}

std::vector<PaletteColour> BackgroundPicture::PaletteColours() const
{
    std::vector<PaletteColour> colours;
    if (!HasPalette())
        return colours;
    const std::size_t table = kFileHeader + kInfoHeader;
    for (int i = 0; i < kPaletteEntries; ++i) {
        // An entry takes four bytes; the fourth is passed over.
        const std::size_t at = table + 4 * std::size_t(i);
        PaletteColour c;
        c.blue = static_cast<std::uint8_t>(bytes_[at]);
        c.green = static_cast<std::uint8_t>(bytes_[at + 1]);
        c.red = static_cast<std::uint8_t>(bytes_[at + 2]);
        colours.push_back(c);
    }
    return colours;
}
