#pragma once
#include "KvWind.h"
#include "Window.h"

// A plain child window that holds other elements: the base of the groups,
// the date field, the horizontal rule and the country dialer.
class KvBasicWindow : public fw::Window, public KvWind {
public:
    // The window class of plain element windows.
    static constexpr const char* kClassName = "FwBasicWindow";
    static void RegisterWindowClass();
    // Makes a visible plain element window for `window` in the parent's
    // window, as every plain element window is made.
    static void CreatePlainWindow(fw::Window& window, KvWind* parent, const KRect& rect, int id);

    // Reads tag, rectangle and control id, and creates the window, visible,
    // in the container's window.
    KvBasicWindow(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvBasicWindow(const ElementLine& line, KvWind* parent);

protected:
    // For a window placed by the element that makes it.
    KvBasicWindow(KvWind* parent, const KRect& rect, int id);
    void CreateWindowPart(const KRect& rect, int id);
};
