#include "Window.h"

namespace fw {
namespace {
const char kObjectProperty[] = "FwObject";
// Set while CreateWindowEx runs, so the first messages find their object.
Window* gCreating = nullptr;
}  // namespace

Window::~Window()
{
    // The slot is cleared before the window goes, so no virtual of a
    // half-destroyed object runs.
    Destroy();
}

Window* Window::FromHandle(HWND hwnd)
{
    return hwnd ? static_cast<Window*>(GetPropA(hwnd, kObjectProperty)) : nullptr;
}

void Window::Bind(HWND hwnd)
{
    hwnd_ = hwnd;
    SetPropA(hwnd, kObjectProperty, this);
}

void Window::Unbind()
{
    if (!hwnd_)
        return;
    RemovePropA(hwnd_, kObjectProperty);
    if (previous_) {
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    }
    hwnd_ = nullptr;
}

void Window::Destroy()
{
    if (!hwnd_)
        return;
    HWND h = hwnd_;
    Unbind();
    previous_ = nullptr;
    DestroyWindow(h);
}

bool Window::RegisterClass(const char* name, UINT style, HBRUSH background, HICON icon)
{
    WNDCLASSA wc = {};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (GetClassInfoA(instance, name, &wc))
        return true;
    wc.style = style;
    wc.lpfnWndProc = WindowProcedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background ? background : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = icon;
    wc.lpszClassName = name;
    return ::RegisterClassA(&wc) != 0;
}

bool Window::Create(const char* className, const char* title, DWORD style, DWORD exStyle, int x, int y, int w,
                    int h, HWND parent, HMENU idOrMenu)
{
    gCreating = this;
    HWND hwnd = CreateWindowExA(exStyle, className, title, style, x, y, w, h, parent, idOrMenu,
                                GetModuleHandleA(nullptr), nullptr);
    gCreating = nullptr;
    if (hwnd && !hwnd_)
        Bind(hwnd);
    return hwnd != nullptr;
}

bool Window::Subclass(HWND hwnd)
{
    if (!hwnd)
        return false;
    Bind(hwnd);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcedure)));
    return true;
}

bool Window::CreateControl(const char* className, const char* text, DWORD style, DWORD exStyle, int x, int y,
                           int w, int h, HWND parent, int id)
{
    HWND hwnd = CreateWindowExA(exStyle, className, text, style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                nullptr);
    return hwnd && Subclass(hwnd);
}

LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (previous_)
        return CallWindowProcA(previous_, hwnd_, message, wParam, lParam);
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

bool Window::Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        if (lParam) {
            Window* child = FromHandle(reinterpret_cast<HWND>(lParam));
            if (child && child->OnReflectedCommand(HIWORD(wParam))) {
                *result = 0;
                return true;
            }
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
        Window* child = FromHandle(reinterpret_cast<HWND>(lParam));
        HBRUSH brush = child ? child->OnReflectedCtlColor(reinterpret_cast<HDC>(wParam), message) : nullptr;
        if (brush) {
            *result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        return false;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        Window* child = item ? FromHandle(item->hwndItem) : nullptr;
        if (child && child->OnReflectedDrawItem(item)) {
            *result = TRUE;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (Reflect(message, wParam, lParam, &result))
        return result;
    return DefaultProc(message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    Window* self = FromHandle(hwnd);
    if (!self && gCreating) {
        self = gCreating;
        self->Bind(hwnd);
    }
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    try {
        if (message == WM_NCDESTROY) {
            WNDPROC previous = self->previous_;
            self->Unbind();
            self->previous_ = nullptr;
            LRESULT r = previous ? CallWindowProcA(previous, hwnd, message, wParam, lParam)
                                 : DefWindowProcA(hwnd, message, wParam, lParam);
            self->OnNcDestroy();
            return r;
        }
        return self->WindowProc(message, wParam, lParam);
    } catch (...) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace fw
