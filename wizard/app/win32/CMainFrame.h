#pragma once
#include "Window.h"

// The hidden document frame; its view exists only so that the printed
// form can be printed. It is never shown, but it is a whole frame: menu,
// toolbar, status bar and the about box its menu opens.
class CMainFrame : public fw::Window {
public:
    bool CreateHidden();
    // Its toolbar and status bar; once, after the start.
    void AddBars();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowAbout();

    HWND toolbar_ = nullptr;
    HWND statusBar_ = nullptr;
};
