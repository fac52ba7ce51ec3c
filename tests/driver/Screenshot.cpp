/*
 * Copies a rectangle of the screen into a DIB section and hands its bits to BmpFile. The bitmap is
 * created with the row order and padding that the file uses, so no conversion is needed in
 * between. Small owner types release the DCs and the bitmap on every return path.
 */
#include "Screenshot.h"

#include "BmpFile.h"

#include <cstdio>
#include <memory>

namespace {
struct ScreenDc {
    HDC dc = GetDC(nullptr);
    ~ScreenDc()
    {
        if (dc)
            ReleaseDC(nullptr, dc);
    }
};

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ObjectDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};

// The last error is read here, while the caller's DCs and bitmap still exist, so releasing them
// cannot change it first.
bool Fail(std::string* error, const char* what)
{
    if (error) {
        char text[128];
        snprintf(text, sizeof text, "%s failed (error %lu)", what, GetLastError());
        *error = text;
    }
    return false;
}
}  // namespace

RECT Screenshot::WholeScreen()
{
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return screen;
}

bool Screenshot::Save(const std::string& path, const RECT& area, std::string* error)
{
    RECT clipped;
    const RECT screen = WholeScreen();
    // An area from -10 to 50 becomes 0 to 50. An empty intersection gives zero, so width and
    // height are positive below.
    if (!IntersectRect(&clipped, &area, &screen)) {
        if (error)
            *error = "the area lies outside the screen";
        return false;
    }
    const int width = clipped.right - clipped.left;
    const int height = clipped.bottom - clipped.top;

    ScreenDc screenDc;
    if (!screenDc.dc)
        return Fail(error, "GetDC");
    std::unique_ptr<HDC__, DcDeleter> memoryDc(CreateCompatibleDC(screenDc.dc));
    if (!memoryDc)
        return Fail(error, "CreateCompatibleDC");

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as the file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    std::unique_ptr<HBITMAP__, ObjectDeleter> bitmap(
        CreateDIBSection(screenDc.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return Fail(error, "CreateDIBSection");

    HGDIOBJ old = SelectObject(memoryDc.get(), bitmap.get());
    // CAPTUREBLT brings layered windows into the copy as well.
    const BOOL copied = BitBlt(memoryDc.get(), 0, 0, width, height, screenDc.dc, clipped.left, clipped.top,
                               SRCCOPY | CAPTUREBLT);
    // A bitmap cannot be deleted while it is selected into a DC, and it is destroyed before the DC
    // here, so the old object goes back first, even after a failed copy.
    SelectObject(memoryDc.get(), old);
    if (!copied)
        return Fail(error, "BitBlt");
    GdiFlush();  // the DIB's bits are complete only after pending GDI work

    if (!BmpFile::Write(path, width, height, static_cast<const unsigned char*>(bits))) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}
