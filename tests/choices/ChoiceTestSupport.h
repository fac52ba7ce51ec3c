#pragma once
// What the choice tests add to the element tests' support: real input sent
// to elements, keys for the menus a test opens, and pictures and pixels.
#include "ElementTestSupport.h"
#include "KvWind.h"
#include "Window.h"

#include <string>
#include <thread>
#include <vector>

// A press and release of the left button at a point of the window.
void Click(HWND window, int x = 2, int y = 2);
// The space bar pressed and released on the window.
void PressSpace(HWND window);
bool Checked(HWND button);
bool Pushed(HWND button);
bool HasStyle(HWND window, LONG style);
RECT RectInParent(HWND window);

// Keys for a menu that is about to open: they wait in the queue and the
// menu's own loop takes them. Should the menu still be open much later, it
// is cancelled, so that a test never waits for ever.
class MenuKeys {
public:
    MenuKeys(HWND owner, const std::vector<WPARAM>& keys);
    ~MenuKeys();

private:
    HANDLE done_;
    std::thread guard_;
};

// The screen under a window, as a 24-bit BMP file in the artifacts folder;
// gives the file's path, or empty on failure.
std::string SaveWindowPicture(HWND window, const std::string& name);
// The colour of a pixel of a window's client area as drawn on the screen.
COLORREF ScreenPixel(HWND window, int x, int y);

// A 24-bit picture in memory to draw into and read back.
class Canvas {
public:
    Canvas(int width, int height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const
    {
        GdiFlush();
        return GetPixel(dc_, x, y);
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

