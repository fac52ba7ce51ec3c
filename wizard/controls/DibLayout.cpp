/*
 * Works out where the header, colour table and pixel rows of a packed bitmap lie, using only its
 * bytes. Read fills a local layout, checks its ranges, then asks that layout for BitsOffset to see
 * whether table and rows fit in the data. The other methods compute on demand from the stored
 * fields and rely on the limits Read has enforced.
 */
#include "DibLayout.h"

namespace {
std::uint32_t U16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t U32(const unsigned char* p)
{
    // Built from single bytes, so neither alignment nor the machine's byte order matters.
    return U16(p) | U16(p + 2) << 16;
}

int ColorsForBits(int bits)
{
    switch (bits) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}
}  // namespace

bool DibLayout::Read(const void* data, std::size_t size, DibLayout* out)
{
    const auto* p = static_cast<const unsigned char*>(data);
    if (!p || size < 4)
        return false;
    DibLayout d;
    d.headerSize_ = U32(p);
    if (d.headerSize_ < kCoreHeaderSize || d.headerSize_ > size)
        return false;
    if (d.IsCore()) {
        d.width_ = static_cast<std::int32_t>(U16(p + 4));
        d.height_ = static_cast<std::int32_t>(U16(p + 6));
        d.bitCount_ = static_cast<int>(U16(p + 10));
    } else {
        if (d.headerSize_ < 16)
            return false;
        d.width_ = static_cast<std::int32_t>(U32(p + 4));
        d.height_ = static_cast<std::int32_t>(U32(p + 8));
        d.bitCount_ = static_cast<int>(U16(p + 14));
        // Shorter headers of the 16 to 64 byte family stop before these fields.
        if (d.headerSize_ >= 20)
            d.compression_ = U32(p + 16);
        if (d.headerSize_ >= 36)
            d.clrUsed_ = U32(p + 32);
    }
    // -0x7fffffff is the lowest height Rows can negate without overflow, and the cap on clrUsed_
    // keeps the table size small.
    if (d.width_ < 0 || d.height_ < -0x7fffffff || d.bitCount_ <= 0 || d.bitCount_ > 32 || d.clrUsed_ > 65536)
        return false;
    std::size_t end = d.BitsOffset();
    if (end > size)
        return false;
    bool compressed = d.compression_ != 0 && d.compression_ != kBitFields;
    std::uint64_t rowBits = static_cast<std::uint64_t>(d.width_) * static_cast<std::uint64_t>(d.bitCount_);
    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, hence 8 units or
    // 32 bytes. Done in 64 bits so a huge width cannot wrap past the size test.
    std::uint64_t image = (rowBits + 31) / 32 * 4 * static_cast<std::uint64_t>(d.Rows());
    if (!compressed && image > static_cast<std::uint64_t>(size - end))
        return false;
    *out = d;
    return true;
}

int DibLayout::NumColors() const
{
    if (!IsCore() && clrUsed_ != 0)
        return static_cast<int>(clrUsed_);
    return ColorsForBits(bitCount_);
}

std::size_t DibLayout::ColorTableEntries() const
{
    if (!IsCore() && clrUsed_ != 0)
        return clrUsed_;
    // Deeper pixels carry their colours themselves: no table.
    return bitCount_ <= 8 ? std::size_t(1) << bitCount_ : 0;
}

std::size_t DibLayout::MaskBytes() const
{
    // Longer headers hold the masks inside themselves, so only the 40-byte one is followed by
    // three 4-byte masks.
    return headerSize_ == kInfoHeaderSize && compression_ == kBitFields ? 12 : 0;
}

std::size_t DibLayout::BitsOffset() const
{
    return ColorTableOffset() + ColorTableEntries() * ColorEntrySize() + MaskBytes();
}

std::size_t DibLayout::RowStride() const
{
    std::uint64_t bits = static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(bitCount_);
    return static_cast<std::size_t>((bits + 31) / 32 * 4);
}
