#pragma once
// The launcher's background picture: a BMP file held whole in memory, with
// the 14-byte file header, the information header, the colour table and the
// pixels. The window half draws it with StretchDIBits.
#include <cstdint>
#include <string>
#include <vector>

struct PaletteColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

class BackgroundPicture {
public:
    static constexpr int kPaletteEntries = 236;
    // The palette is built from the file header, the information header and
    // a colour table of 256 entries.
    static constexpr std::size_t kPaletteSource = 1078;

    explicit BackgroundPicture(std::string bytes);

    // A "BM" file with a 40-byte information header whose pixels lie within
    // the file.
    bool HasPicture() const { return pixelOffset_ != 0; }
    bool HasPalette() const { return HasPicture() && bytes_.size() >= kPaletteSource; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The BITMAPINFO that follows the file header.
    const void* Info() const { return bytes_.data() + kFileHeader; }
    // The pixels, at 54 + 4 * biClrUsed from the start of the file.
    const void* Pixels() const { return bytes_.data() + pixelOffset_; }
    // Entry i from colour-table entry i, turned from blue-green-red order.
    std::vector<PaletteColour> PaletteColours() const;

private:
    static constexpr std::size_t kFileHeader = 14;
    static constexpr std::size_t kInfoHeader = 40;

    std::uint32_t Read32(std::size_t at) const;

    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
    std::size_t pixelOffset_ = 0;
};
