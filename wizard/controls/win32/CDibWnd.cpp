/*
 * Puts a CDIB on screen as a child window. InPlaceOf creates such a window for a dialog, painting
 * draws the picture over the whole client area, and the palette handlers end in RealizePalette,
 * which repaints when the colours on screen may have gone stale. SizeParentFrame works the other
 * way round and fits the surrounding frame to the picture.
 */
#include "CDibWnd.h"

namespace {
constexpr const char* kDialogPictureClass = "FormwellDib";
constexpr int kDialogPictureId = 333;
}  // namespace

std::unique_ptr<fw::Window> CDibWnd::InPlaceOf(HWND dialog, const char* bitmap, const RECT& rect, HWND after)
{
    auto window = std::make_unique<CDibWnd>();
    // A missing bitmap leaves the window blank; the dialog still works.
    window->Picture().Load(bitmap);
    RegisterClass(kDialogPictureClass);
    if (!window->Create(kDialogPictureClass, "BMap", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDialogPictureId))))
        return nullptr;
    // The flags keep place and size, so the zeros are ignored and only the z-order changes, which
    // is also the dialog's tab order.
    SetWindowPos(window->Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window;
}

int CDibWnd::RealizePalette(bool background)
{
    HWND h = Handle();
    if (!h)
        return 0;
    int count = picture_.RealizePalette(h, background);
    // In the foreground a count of 0 means no entry changed, so nothing is repainted. As a
    // background palette the window repaints even then, because the system colours under its
    // pixels have moved.
    if (count != 0 || background)
        InvalidateRect(h, nullptr, TRUE);
    return count;
}

void CDibWnd::SetBackground(bool background)
{
    picture_.SetBackground(background);
}

void CDibWnd::OnDraw(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    picture_.Draw(dc, client.right - client.left, client.bottom - client.top);
}

void CDibWnd::SizeParentFrame()
{
    HWND h = Handle();
    if (!h)
        return;
    // The window this one sits in at the top (walked by hand: the 95 family has no GetAncestor).
    HWND frame = h;
    // The style test must come first: for a popup window GetParent returns the owner, and the
    // climb would go past the real frame.
    while ((GetWindowLongA(frame, GWL_STYLE) & WS_CHILD) && GetParent(frame))
        frame = GetParent(frame);
    if (frame == h)
        return;
    SIZE size = picture_.GetSize();
    RECT r = {0, 0, size.cx, size.cy};
    // Turns the client size into a window size. With borders of 4 and a caption of 20, a 200 by
    // 100 picture gives {-4, -24, 204, 104}, hence 208 by 128 from the differences below.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(frame, GWL_STYLE)), GetMenu(frame) != nullptr,
                       static_cast<DWORD>(GetWindowLongA(frame, GWL_EXSTYLE)));
    SetWindowPos(frame, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CDibWnd::OnPaletteQuery(int flag)
{
    return flag ? RealizePalette(false) : 0;
}

void CDibWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    if (dc)
        OnDraw(dc);
    EndPaint(Handle(), &ps);
}

void CDibWnd::OnPaletteChanged(HWND changer)
{
    HWND h = Handle();
    // A change made by this window or its child is skipped; answering it would realize again and
    // set off the same message without end.
    if (changer != h && !IsChild(h, changer))
        RealizePalette(true);
}

bool CDibWnd::OnQueryNewPalette()
{
    return RealizePalette(false) != 0;
}

void CDibWnd::OnActivate(int state, HWND)
{
    Default();
    if (state == WA_ACTIVE)
        RealizePalette(false);
}
