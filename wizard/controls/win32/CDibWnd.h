#pragma once
#include "CDIB.h"
#include "Window.h"

#include <memory>

// A child window that paints one bitmap and keeps its palette realized as
// the system palette changes.
class CDibWnd : public fw::Window {
public:
    CDibWnd() = default;

    // The picture a dialog shows in place of a "BMP_" static: the bitmap
    // resource of that name in the static's rectangle, directly after it in
    // z-order. Null when the window cannot be made.
    static std::unique_ptr<fw::Window> InPlaceOf(HWND dialog, const char* bitmap, const RECT& rect, HWND after);

    CDIB& Picture() { return picture_; }

    virtual int RealizePalette(bool background);
    virtual void SetBackground(bool background);
    virtual void OnDraw(HDC dc);
    // Sizes the frame around this window so that its client area is the
    // bitmap's size; nothing for a window that is its own top.
    virtual void SizeParentFrame();
    virtual int OnPaletteQuery(int flag);

protected:
    void OnPaint() override;
    // Another window changed the system palette: this one realizes its own
    // again, as a background palette.
    void OnPaletteChanged(HWND changer) override;
    bool OnQueryNewPalette() override;
    void OnActivate(int state, HWND other) override;

    CDIB picture_;
};
