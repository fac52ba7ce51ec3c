#pragma once
#include <windows.h>

namespace fw {

// A window object bound to its HWND. One static procedure per kind finds
// the object through a window property and dispatches to virtual handlers;
// nothing thrown by a handler ever leaves the procedure.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }
    static Window* FromHandle(HWND hwnd);

    // Creates a window of a class registered with WindowProcedure.
    bool Create(const char* className, const char* title, DWORD style, DWORD exStyle, int x, int y, int w,
                int h, HWND parent, HMENU idOrMenu);
    // Takes over a standard control: its messages reach WindowProc first.
    bool Subclass(HWND hwnd);
    // Creates a standard control ("EDIT", "BUTTON", ...) and takes it over.
    bool CreateControl(const char* className, const char* text, DWORD style, DWORD exStyle, int x, int y, int w,
                       int h, HWND parent, int id);
    void Destroy();

    // Registers a window class whose procedure dispatches to objects.
    static bool RegisterClass(const char* name, UINT style = CS_DBLCLKS, HBRUSH background = nullptr,
                              HICON icon = nullptr);

    // Notifications the parent received for this control; true consumes them.
    virtual bool OnReflectedCommand(int /*code*/) { return false; }
    virtual HBRUSH OnReflectedCtlColor(HDC /*dc*/, UINT /*message*/) { return nullptr; }
    virtual bool OnReflectedDrawItem(DRAWITEMSTRUCT* /*item*/) { return false; }

    static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The procedure the window had before: the class's, or the control's own.
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Gives reflected notifications to the child object; true when consumed.
    static bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnNcDestroy() {}

    void Bind(HWND hwnd);
    void Unbind();

    HWND hwnd_ = nullptr;
    WNDPROC previous_ = nullptr;
};

}  // namespace fw
