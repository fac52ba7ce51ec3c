/*
 * Creates the bare child window behind the container elements. Each constructor ends in
 * CreateWindowPart, which makes the window through CreatePlainWindow and then hands it to the
 * KvWind side with SetWindow. CreatePlainWindow is static and takes any fw::Window, so an element
 * that does not derive from this class can have the same kind of window.
 */
#include "KvBasicWindow.h"

void KvBasicWindow::RegisterWindowClass()
{
    RegisterClass(kClassName, CS_DBLCLKS);
}

KvBasicWindow::KvBasicWindow(KvInStream& in, KvWind* parent) : KvBasicWindow(ReadLine(in), parent) {}

ElementLine KvBasicWindow::ReadLine(KvInStream& in)
{
    ElementLine line;
    in.ReadTag(line.tag);
    line.rect = in.ReadRect();
    line.id = in.ReadNumber();
    return line;
}

KvBasicWindow::KvBasicWindow(const ElementLine& line, KvWind* parent) : KvWind(parent)
{
    UseTag(line.tag);
    CreateWindowPart(line.rect, line.id);
}

KvBasicWindow::KvBasicWindow(KvWind* parent, const KRect& rect, int id) : KvWind(parent)
{
    CreateWindowPart(rect, id);
}

void KvBasicWindow::CreatePlainWindow(fw::Window& window, KvWind* parent, const KRect& r, int id)
{
    // Done for each window, so the class is there whichever element comes first.
    RegisterWindowClass();
    HWND parentWindow = parent ? parent->Hwnd() : nullptr;
    window.Create(kClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, r.left, r.top, r.Width(), r.Height(),
                  parentWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    // Made with the thin border and rid of it at once.
    if (HWND h = window.Handle()) {
        SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) & ~WS_BORDER);
        // Windows keeps the old frame after a mere style change; SWP_FRAMECHANGED makes it work
        // the frame out again.
        SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void KvBasicWindow::CreateWindowPart(const KRect& r, int id)
{
    CreatePlainWindow(*this, parent_, r, id);
    SetWindow(this);
}
