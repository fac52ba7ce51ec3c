#include "CMainFrame.h"

bool CMainFrame::CreateHidden()
{
    RegisterClass("FormwellFrame");
    return Create("FormwellFrame", "", WS_OVERLAPPEDWINDOW, 0, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr,
                  nullptr);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        // The print view realises its palette here once it has one.
        return 0;
    default:
        return fw::Window::WindowProc(message, wParam, lParam);
    }
}
