#pragma once
// A 24-bit uncompressed BMP file: the 14-byte file header, the 40-byte info
// header, then the pixel rows bottom-up, blue-green-red, each row padded to
// a multiple of four bytes. That is the layout of a bottom-up 24-bit DIB
// section, so captured bits are written as they are.
#include <cstddef>
#include <string>
#include <vector>

class BmpFile {
public:
    static std::size_t RowStride(int width);
    // rows: height rows of RowStride(width) bytes each, bottom row first.
    // Empty when the size is not positive.
    static std::vector<unsigned char> Encode(int width, int height, const unsigned char* rows);
    static bool Write(const std::string& path, int width, int height, const unsigned char* rows);
};
