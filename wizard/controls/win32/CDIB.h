#pragma once
#include "DibLayout.h"

#include <windows.h>
#include <mmsystem.h>
#include <vfw.h>

#include <string>

// One device-independent bitmap taken straight from the program's
// resources, drawn through DrawDib or, without it, through GDI with a
// palette built from its colour table. A data object: it makes no window.
class CDIB {
public:
    enum class DrawPath { System, DrawDib, Gdi };

    CDIB() = default;
    virtual ~CDIB();
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // The bitmap resource of that name or number. DrawPath::System decides
    // the path from the system, as every load of the program's own does;
    // a caller that draws on a printer may ask for GDI.
    bool Load(const char* name, DrawPath path = DrawPath::System);
    bool Load(int number, DrawPath path = DrawPath::System);
    void Free();

    // The whole bitmap into (0, 0, width, height) of the device context.
    void Draw(HDC dc, int width, int height);
    SIZE GetSize() const;
    const void* GetBits() const;
    int NumColors() const;
    int PaintDIB(HDC dc, const RECT& destination, const RECT& source, HPALETTE palette);

    virtual int RealizePalette(HWND window, bool background);
    virtual void SetBackground(bool background) { background_ = background; }

    bool HasBitmap() const { return dib_ != nullptr; }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(dib_); }
    const DibLayout& Layout() const { return layout_; }
    bool UsesDrawDib() const { return useDrawDib_; }
    bool Background() const { return background_; }
    HPALETTE Palette() const { return palette_; }

private:
    bool LoadResource(LPCSTR id, DrawPath path);
    void BuildPalette();

    const unsigned char* dib_ = nullptr;
    DibLayout layout_;
    HDRAWDIB drawDib_ = nullptr;
    bool fromResource_ = false;
    bool useDrawDib_ = false;
    bool background_ = false;
    HPALETTE palette_ = nullptr;
};
