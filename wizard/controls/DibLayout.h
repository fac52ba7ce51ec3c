#pragma once
#include <cstddef>
#include <cstdint>

// Where the parts of a packed device-independent bitmap lie: the header
// (a BITMAPINFOHEADER or one of its longer successors, or the 12-byte core
// header of the oldest bitmaps), the colour table and the pixel bits.
// Read from the bytes alone, so it needs no platform headers.
class DibLayout {
public:
    static constexpr std::uint32_t kCoreHeaderSize = 12;
    static constexpr std::uint32_t kInfoHeaderSize = 40;
    static constexpr std::uint32_t kBitFields = 3;

    // False when the bytes are too short for the header they announce, or
    // for the colour table and, when uncompressed, the rows after it.
    static bool Read(const void* data, std::size_t size, DibLayout* out);

    std::uint32_t HeaderSize() const { return headerSize_; }
    bool IsCore() const { return headerSize_ == kCoreHeaderSize; }
    std::int32_t Width() const { return width_; }
    // The height as stored: negative for rows stored top-down.
    std::int32_t Height() const { return height_; }
    std::int32_t Rows() const { return height_ < 0 ? -height_ : height_; }
    int BitCount() const { return bitCount_; }
    std::uint32_t Compression() const { return compression_; }

    // The palette size: the colours in use when the header says so, else
    // 2, 16 or 256 for 1, 4 and 8 bits per pixel, else 0.
    int NumColors() const;
    // Entries in the colour table, and the bytes of one entry (4, or 3
    // after a core header).
    std::size_t ColorTableEntries() const;
    std::size_t ColorEntrySize() const { return IsCore() ? 3 : 4; }
    std::size_t ColorTableOffset() const { return headerSize_; }
    // The three colour masks that follow a BITMAPINFOHEADER of a bit-field bitmap.
    std::size_t MaskBytes() const;
    std::size_t BitsOffset() const;
    // Bytes of one pixel row, padded to four bytes.
    std::size_t RowStride() const;

private:
    std::uint32_t headerSize_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    int bitCount_ = 0;
    std::uint32_t compression_ = 0;
    std::uint32_t clrUsed_ = 0;
};
