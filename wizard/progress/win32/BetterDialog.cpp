/*
 * Prepares a dialog as it opens and answers its standard buttons. On initialisation it applies the
 * options set beforehand, so the setters must be called before Run, and swaps placeholder statics
 * for picture windows made by a process-wide factory. Those windows belong to bitmaps_ and live as
 * long as the dialog object.
 */
#include "BetterDialog.h"

#include <cstring>

namespace {
BetterDialog::BitmapWindowFactory& Factory()
{
    // A local static is built on first use, so the factory can be installed even during static
    // initialisation elsewhere.
    static BetterDialog::BitmapWindowFactory factory;
    return factory;
}
}  // namespace

BetterDialog::BetterDialog(int templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

BetterDialog::~BetterDialog() = default;

void BetterDialog::SetBitmapWindowFactory(BitmapWindowFactory factory)
{
    Factory() = std::move(factory);
}

bool BetterDialog::OnInitDialog()
{
    HWND h = Handle();
    if (appWindow_)
        SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    ReplaceBitmapStatics();
    if (bringToFront_) {
        SetFocus(h);
        SetActiveWindow(h);
        SetForegroundWindow(h);
    }
    if (icon_) {
        SendMessageA(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
        SendMessageA(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    }
    return true;
}

void BetterDialog::ReplaceBitmapStatics()
{
    HWND h = Handle();
    for (HWND child = GetWindow(h, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[128];
        GetWindowTextA(child, text, sizeof text);
        if (std::strncmp(text, "BMP_", 4) != 0)
            continue;
        // The hidden static remains a child window, so the walk can go on from it.
        ShowWindow(child, SW_HIDE);
        RECT r;
        GetWindowRect(child, &r);
        // The rectangle arrives in screen coordinates; its two corners are converted as two points
        // to the dialog's client area.
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        // The factory gets the name after the prefix, "LOGO" for "BMP_LOGO", and may give null.
        if (Factory())
            if (auto w = Factory()(h, text + 4, r, child))
                bitmaps_.push_back(std::move(w));
    }
}

bool BetterDialog::OnCommand(int id, int, HWND)
{
    switch (id) {
    case 4:
        EndDialog(4);
        return true;
    case IDOK:
        EndDialog(IDOK);
        return true;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool BetterDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Static texts are transparent, so pictures behind them show through.
    // The dialog itself keeps its own background: with the hollow brush
    // nothing painted it, and its texts stood on whatever lay behind the
    // window (black on a fresh screen), unreadable.
    if (message == WM_CTLCOLORSTATIC) {
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        *result = reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
        // True makes the brush in result the answer; being a stock object, it is not deleted.
        return true;
    }
    return fw::Dialog::DialogProc(message, wParam, lParam, result);
}
