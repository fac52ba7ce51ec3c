#pragma once
#include "Window.h"

// The hidden document frame; its view exists only so that the printed
// form can be printed. It is never shown.
class CMainFrame : public fw::Window {
public:
    bool CreateHidden();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
