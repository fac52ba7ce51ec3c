/*
 * Wraps the system's STATIC control as a Window, so its messages reach the object's handlers
 * first.
 */
#pragma once
#include "Window.h"

namespace fw {

// A subclassed STATIC control.
class Static : public Window {
public:
    bool Create(const char* text, DWORD style, DWORD exStyle, int x, int y, int w, int h, HWND parent, int id)
    {
        return CreateControl("STATIC", text, style, exStyle, x, y, w, h, parent, id);
    }
};

}  // namespace fw
