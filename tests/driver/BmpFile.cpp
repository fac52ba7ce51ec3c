/*
 * Builds a 24-bit BMP image in memory and writes it to disk in one go. Write leaves the layout and
 * the size checks to Encode and takes an empty result as a refusal. The headers are put together
 * byte by byte, so neither struct padding nor the machine's byte order affects the file.
 */
#include "BmpFile.h"

#include <cstdint>
#include <fstream>

namespace {
const std::size_t kFileHeaderSize = 14;
const std::size_t kInfoHeaderSize = 40;

void Put16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

std::size_t BmpFile::RowStride(int width)
{
    // Adding 3 and clearing the low two bits rounds up to a multiple of four: width 5 needs 15
    // bytes, 18 is cut to 16.
    return width <= 0 ? 0 : (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
}

std::vector<unsigned char> BmpFile::Encode(int width, int height, const unsigned char* rows)
{
    std::vector<unsigned char> out;
    if (width <= 0 || height <= 0 || !rows)
        return out;
    const std::size_t bitsSize = RowStride(width) * static_cast<std::size_t>(height);
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
    out.reserve(offset + bitsSize);

    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    // For a 2 by 2 image the stride is 8, the rows take 16 bytes, the offset is 54 and the file
    // size is 70.
    Put32(out, static_cast<std::uint32_t>(offset + bitsSize));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, static_cast<std::uint32_t>(offset));

    // BITMAPINFOHEADER; a positive height means bottom-up rows.
    Put32(out, static_cast<std::uint32_t>(kInfoHeaderSize));
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);   // planes
    Put16(out, 24);  // bits per pixel
    Put32(out, 0);   // BI_RGB
    Put32(out, static_cast<std::uint32_t>(bitsSize));
    Put32(out, 2835);  // 72 dpi, in pixels per metre
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);

    out.insert(out.end(), rows, rows + bitsSize);
    return out;
}

bool BmpFile::Write(const std::string& path, int width, int height, const unsigned char* rows)
{
    const std::vector<unsigned char> bytes = Encode(width, height, rows);
    // Returning before the file is opened leaves an existing file at that path untouched.
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes buffered bytes out, so a write that fails only then still gives false.
    return static_cast<bool>(file.flush());
}
