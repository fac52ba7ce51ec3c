/*
 * Loads a bitmap from the program's resources and paints it, either through DrawDib or through
 * plain GDI with a palette of its own. LoadResource picks the path, points dib_ at the resource
 * bytes and keeps their layout; on the GDI path it also has palette_ built. Draw later follows the
 * same choice, and size, colour count and bits are derived from dib_ and layout_. A null dib_
 * means no picture: nothing is painted and those queries give zero or null.
 */
#include "CDIB.h"

#include "Trace.h"

#include <vector>

namespace {
// DrawDib everywhere but on Win32s, where the version query names platform 0.
bool SystemHasDrawDib()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId != VER_PLATFORM_WIN32s;
}

// Video for Windows is bound when the first picture is loaded rather than
// when the program is: the loader then has neither it nor what it pulls in
// to map before the program runs.
struct DrawDibCalls {
    decltype(&::DrawDibOpen) open = nullptr;
    decltype(&::DrawDibClose) close = nullptr;
    decltype(&::DrawDibRealize) realize = nullptr;
    decltype(&::DrawDibDraw) draw = nullptr;
};

template <class Function>
bool Bind(HMODULE module, const char* name, Function* to)
{
    *to = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return *to != nullptr;
}

// Null when the system has no DrawDib to give.
const DrawDibCalls* DrawDib()
{
    // Runs once, on the first call; later calls share the outcome, including a failure.
    static const DrawDibCalls calls = [] {
        DrawDibCalls c;
        HMODULE module = LoadLibraryA("MSVFW32.DLL");
        // One missing function clears open, which DrawDib() reports as null, so the four pointers
        // are offered together or not at all.
        if (!module || !Bind(module, "DrawDibOpen", &c.open) || !Bind(module, "DrawDibClose", &c.close) ||
            !Bind(module, "DrawDibRealize", &c.realize) || !Bind(module, "DrawDibDraw", &c.draw))
            c.open = nullptr;
        return c;
    }();
    return calls.open ? &calls : nullptr;
}
}  // namespace

CDIB::~CDIB()
{
    Free();
    if (palette_)
        DeleteObject(palette_);
}

bool CDIB::Load(const char* name, DrawPath path)
{
    return LoadResource(name, path);
}

bool CDIB::Load(int number, DrawPath path)
{
    return LoadResource(MAKEINTRESOURCEA(number), path);
}

bool CDIB::LoadResource(LPCSTR id, DrawPath path)
{
    fw::PhaseScope phase("pictures");
    // Closes the previous picture first, so a failed load leaves no picture rather than the old
    // one.
    Free();
    // Free leaves the palette alone, so it is deleted here and in the destructor.
    if (palette_) {
        DeleteObject(palette_);
        palette_ = nullptr;
    }
    bool drawDib = path == DrawPath::DrawDib || (path == DrawPath::System && SystemHasDrawDib());
    if (drawDib) {
        drawDib_ = DrawDib() ? DrawDib()->open() : nullptr;
        if (!drawDib_)
            return false;
    }
    useDrawDib_ = drawDib;
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, id, reinterpret_cast<LPCSTR>(RT_BITMAP));
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DibLayout layout;
    // Read gets the resource size as its bound, so data too short for its colour table or
    // uncompressed rows is refused before dib_ is set.
    if (!data || !DibLayout::Read(data, SizeofResource(module, found), &layout))
        return false;
    // The resource stays mapped for the life of the program.
    dib_ = static_cast<const unsigned char*>(data);
    layout_ = layout;
    fromResource_ = true;
    if (!useDrawDib_)
        BuildPalette();
    return true;
}

void CDIB::Free()
{
    if (drawDib_) {
        // An open handle came from DrawDib(), so the pointer needs no test here.
        DrawDib()->close(drawDib_);
        drawDib_ = nullptr;
    }
    // Bitmaps of this program all live in its resources; nothing to free.
    dib_ = nullptr;
    fromResource_ = false;
}

void CDIB::BuildPalette()
{
    int n = NumColors();
    // Bitmaps deeper than 8 bits that state no colour count end here; palette_ stays null and
    // PaintDIB skips the palette work.
    if (n <= 0)
        return;
    std::size_t entries = layout_.ColorTableEntries();
    // LOGPALETTE already holds one entry, so the buffer has room for one more than n.
    std::vector<unsigned char> bytes(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(n));
    auto* logical = reinterpret_cast<LOGPALETTE*>(bytes.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(n);
    const unsigned char* table = dib_ + layout_.ColorTableOffset();
    std::size_t step = layout_.ColorEntrySize();
    for (int i = 0; i < n; ++i) {
        PALETTEENTRY& e = logical->palPalEntry[i];
        // A table shorter than the colours it claims gives black for the rest.
        const unsigned char* c = static_cast<std::size_t>(i) < entries ? table + step * i : nullptr;
        // The bitmap stores blue, green, red, the reverse of PALETTEENTRY's order.
        e.peBlue = c ? c[0] : 0;
        e.peGreen = c ? c[1] : 0;
        e.peRed = c ? c[2] : 0;
        e.peFlags = 0;
    }
    palette_ = CreatePalette(logical);
}

SIZE CDIB::GetSize() const
{
    SIZE size = {0, 0};
    if (dib_) {
        size.cx = layout_.Width();
        size.cy = layout_.Rows();
    }
    return size;
}

const void* CDIB::GetBits() const
{
    return dib_ ? dib_ + layout_.BitsOffset() : nullptr;
}

int CDIB::NumColors() const
{
    return dib_ ? layout_.NumColors() : 0;
}

int CDIB::RealizePalette(HWND window, bool background)
{
    if (!useDrawDib_ || !drawDib_)
        return 0;
    HDC dc = GetDC(window);
    if (!dc)
        return 0;
    int count = static_cast<int>(DrawDib()->realize(drawDib_, dc, background ? TRUE : FALSE));
    ReleaseDC(window, dc);
    return count;
}

void CDIB::Draw(HDC dc, int width, int height)
{
    if (!dib_)
        return;
    if (drawDib_ && useDrawDib_) {
        // In the background case the draw flag below has DrawDib realize the palette as a
        // background one instead.
        if (!background_)
            DrawDib()->realize(drawDib_, dc, FALSE);
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(const_cast<unsigned char*>(dib_));
        DrawDib()->draw(drawDib_, dc, 0, 0, width, height, header, const_cast<void*>(GetBits()), 0, 0, layout_.Width(),
                        layout_.Rows(), background_ ? DDF_BACKGROUNDPAL : 0);
        return;
    }
    // Both areas are the same, so the GDI path copies pixels one to one and does not stretch to
    // width and height.
    RECT area = {0, 0, width, height};
    PaintDIB(dc, area, area, palette_);
}

int CDIB::PaintDIB(HDC dc, const RECT& to, const RECT& from, HPALETTE palette)
{
    if (!dib_)
        return 0;
    HPALETTE previous = nullptr;
    if (palette) {
        previous = SelectPalette(dc, palette, TRUE);
        ::RealizePalette(dc);
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    // Needed to turn a top-based area into a bottom-based start: with 100 rows, an area from 10 to
    // 40 starts at 100 - 40 = 60.
    int rows = layout_.Rows();
    int toWidth = to.right - to.left, toHeight = to.bottom - to.top;
    int fromWidth = from.right - from.left, fromHeight = from.bottom - from.top;
    // Rows are counted from the bottom of the bitmap.
    int fromY = rows - from.bottom;
    int result;
    if (toWidth == fromWidth && toHeight == fromHeight)
        result = SetDIBitsToDevice(dc, to.left, to.top, toWidth, toHeight, from.left, fromY, 0, rows, GetBits(),
                                   Info(), DIB_RGB_COLORS);
    else
        result = StretchDIBits(dc, to.left, to.top, toWidth, toHeight, from.left, fromY, fromWidth, fromHeight,
                               GetBits(), Info(), DIB_RGB_COLORS, SRCCOPY);
    // Puts the old palette back so that palette_ is not left selected in the device context when a
    // later load deletes it.
    if (previous)
        SelectPalette(dc, previous, TRUE);
    return result;
}
