/*
 * Ties window handles to C++ objects and turns raw messages into virtual handler calls.
 * WindowProcedure looks the object up in a process-wide map, pushes a frame holding the message
 * and calls WindowProc. That offers the message to a child object through Reflect, then to a typed
 * handler through Crack, and last to DefaultProc. Frames live on the procedure's stack with frame_
 * pointing at the innermost, which is how Default knows its message without arguments.
 */
#include "Window.h"

#include "Trace.h"

#include <unordered_map>

namespace fw {
namespace {
// Which object each bound window belongs to. Kept in the process rather
// than as a window property: the procedures look it up on every message,
// and a property read is a trip to the window server under Wine.
class HandleMap {
public:
    HandleMap() { InitializeCriticalSection(&lock_); }
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    Window* Find(HWND hwnd)
    {
        Locked hold(lock_);
        auto at = map_.find(hwnd);
        return at == map_.end() ? nullptr : at->second;
    }
    // Replaces any earlier binding of the handle, which is why Remove checks the owner before
    // erasing.
    void Set(HWND hwnd, Window* window)
    {
        Locked hold(lock_);
        map_[hwnd] = window;
    }
    // Only the object's own binding goes: the handle may already belong to
    // another object.
    void Remove(HWND hwnd, Window* window)
    {
        Locked hold(lock_);
        auto at = map_.find(hwnd);
        if (at != map_.end() && at->second == window)
            map_.erase(at);
    }

private:
    // Holds the lock for one map operation and releases it on every way out, including an
    // exception from the map. No handler runs while it is held.
    struct Locked {
        explicit Locked(CRITICAL_SECTION& lock) : lock(lock) { EnterCriticalSection(&lock); }
        ~Locked() { LeaveCriticalSection(&lock); }
        CRITICAL_SECTION& lock;
    };
    CRITICAL_SECTION lock_;
    std::unordered_map<HWND, Window*> map_;
};

HandleMap& Bound()
{
    // Never destroyed: a window object that outlives main still unbinds.
    static HandleMap* map = new HandleMap;
    return *map;
}

POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: a low word of 0xFFFF is x = -1, not 65535. Such points
    // occur when the mouse is captured or on a monitor left of the primary one.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

Window::~Window()
{
    // A message this object is handling now must not touch it once it returns.
    for (Frame* f = frame_; f; f = f->outer)
        f->gone = true;
    // The slot is cleared before the window goes, so no virtual of a
    // half-destroyed object runs.
    Destroy();
}

Window::FrameScope::FrameScope(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
    : window_(window), frame_{message, wParam, lParam}
{
    // Pushes this frame on the object's chain. A handler that sends its own window another message
    // nests a second frame, and the destructor brings the first one back.
    frame_.outer = window_.frame_;
    window_.frame_ = &frame_;
}

Window::FrameScope::~FrameScope()
{
    // A frame marked gone means the object was deleted during the message, so window_ refers to
    // dead memory and must not be written.
    if (!frame_.gone)
        window_.frame_ = frame_.outer;
}

Window* Window::FromHandle(HWND hwnd)
{
    return hwnd ? Bound().Find(hwnd) : nullptr;
}

// Sets both directions of the link, handle to object and object to handle.
void Window::Bind(HWND hwnd)
{
    hwnd_ = hwnd;
    Bound().Set(hwnd, this);
}

// Undoes Bind and, for a subclassed control, puts its own procedure back. It leaves previous_ set,
// so callers clear it afterwards. A second call does nothing because hwnd_ is null by then.
void Window::Unbind()
{
    if (!hwnd_)
        return;
    Bound().Remove(hwnd_, this);
    // Null for windows of our own classes, which keep WindowProcedure and fall to DefWindowProcA
    // once the map has no object for them.
    if (previous_) {
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    }
    hwnd_ = nullptr;
}

void Window::Destroy()
{
    if (!hwnd_)
        return;
    // Unbind clears hwnd_, so the handle is saved for DestroyWindow. As the object is already
    // unbound when the window goes, OnNcDestroy does not run on this path.
    HWND h = hwnd_;
    Unbind();
    previous_ = nullptr;
    DestroyWindow(h);
}

bool Window::RegisterClass(const char* name, UINT style, HBRUSH background, HICON icon)
{
    WNDCLASSA wc = {};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Registering a name twice would fail, so a class that exists counts as success. Its first
    // style, brush and icon stay in force, and the arguments of later calls are ignored.
    if (GetClassInfoA(instance, name, &wc))
        return true;
    wc.style = style;
    wc.lpfnWndProc = WindowProcedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a system colour in place of a brush as its index plus one, so that index 0 is
    // not mistaken for no brush.
    wc.hbrBackground = background ? background : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = icon;
    wc.lpszClassName = name;
    return ::RegisterClassA(&wc) != 0;
}

bool Window::Create(const char* className, const char* title, DWORD style, DWORD exStyle, int x, int y, int w,
                    int h, HWND parent, HMENU idOrMenu)
{
    // The procedure binds this object when WM_NCCREATE brings it.
    HWND hwnd = CreateWindowExA(exStyle, className, title, style, x, y, w, h, parent, idOrMenu,
                                GetModuleHandleA(nullptr), this);
    // Null also when OnCreate returned false: Crack then answers WM_CREATE with -1, and the system
    // destroys the window.
    return hwnd != nullptr;
}

bool Window::Subclass(HWND hwnd)
{
    if (!hwnd)
        return false;
    // Bound before the procedures are swapped: a message arriving in between would otherwise find
    // no object and go to DefWindowProcA instead of the control.
    Bind(hwnd);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcedure)));
    return true;
}

bool Window::CreateControl(const char* className, const char* text, DWORD style, DWORD exStyle, int x, int y,
                           int w, int h, HWND parent, int id)
{
    // Messages sent during creation, WM_CREATE among them, go to the control's own procedure
    // alone, because the object takes over only afterwards. OnCreate therefore does not run for
    // controls made here.
    HWND hwnd = CreateWindowExA(exStyle, className, text, style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                nullptr);
    return hwnd && Subclass(hwnd);
}

LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control needs its original procedure for its whole behaviour; DefWindowProcA
    // alone would leave it without drawing or input.
    if (previous_)
        return CallWindowProcA(previous_, hwnd_, message, wParam, lParam);
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

// Runs in the parent's procedure and looks up the child that the notification names. If that child
// has no object or declines, the result is false and the parent's own handlers get the message.
bool Window::Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        // Zero for menu and accelerator commands, which have no control to reflect to.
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
        // A null brush means the child declines, so the parent still chooses the colours.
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

LRESULT Window::Default()
{
    // Kept in a local because the frame is on the procedure's stack, and so can still be written
    // if the call below deletes the object.
    Frame* f = frame_;
    if (!f)
        return 0;
    f->answer = DefaultProc(f->message, f->wParam, f->lParam);
    // Tells WindowProcedure that the message has had its default handling, so a handler that
    // throws after this point does not cause it a second time.
    f->defaulted = true;
    return f->answer;
}

// Only -1 refuses creation; 0 and other answers let it go on.
bool Window::OnCreate(const CREATESTRUCTA*) { return Default() != -1; }
void Window::OnPaint() { Default(); }
bool Window::OnEraseBkgnd(HDC) { return Default() != 0; }
void Window::OnSetFocus(HWND) { Default(); }
void Window::OnKillFocus(HWND) { Default(); }
void Window::OnChar(char) { Default(); }
void Window::OnKeyDown(UINT) { Default(); }
void Window::OnKeyUp(UINT) { Default(); }
void Window::OnLButtonDown(POINT) { Default(); }
void Window::OnLButtonUp(POINT) { Default(); }
void Window::OnRButtonDown(POINT) { Default(); }
void Window::OnMouseMove(POINT) { Default(); }
bool Window::OnSetCursor(HWND, int, UINT) { return Default() != 0; }
UINT Window::OnGetDlgCode(const MSG*) { return static_cast<UINT>(Default()); }
// Does not call Default itself: false makes Crack do so, and a second call here would process the
// command twice.
bool Window::OnCommand(int, int, HWND) { return false; }
void Window::OnClose() { Default(); }
void Window::OnActivate(int, HWND) { Default(); }
bool Window::OnQueryNewPalette() { return Default() != 0; }
void Window::OnPaletteChanged(HWND) { Default(); }

// Unpacks wParam and lParam for the typed handler and turns its result into the message's answer.
// Handlers with a result set the answer directly; the void ones break out to the shared ending.
bool Window::Crack(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer)
{
    // Read before the handler runs: the handler may delete this object.
    const Frame* f = frame_;
    // Gives what Default recorded in the frame, or 0 if the handler never called it. It reads the
    // frame and not the object, so it still works after a handler has deleted the object.
    auto voidAnswer = [f] { return f ? f->answer : 0; };
    switch (message) {
    case WM_CREATE:
        *answer = OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam)) ? 0 : -1;
        return true;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        *answer = OnEraseBkgnd(reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
        return true;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(PointOf(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(PointOf(lParam));
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(PointOf(lParam));
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        break;
    // The hit-test code is signed, as HTERROR is -2, so the low word goes through short.
    case WM_SETCURSOR:
        *answer = OnSetCursor(reinterpret_cast<HWND>(wParam), static_cast<short>(LOWORD(lParam)), HIWORD(lParam))
                      ? TRUE
                      : FALSE;
        return true;
    case WM_GETDLGCODE:
        *answer = static_cast<LRESULT>(OnGetDlgCode(reinterpret_cast<const MSG*>(lParam)));
        return true;
    case WM_COMMAND:
        *answer = OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? 0 : Default();
        return true;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        break;
    case WM_QUERYNEWPALETTE:
        *answer = OnQueryNewPalette() ? TRUE : FALSE;
        return true;
    case WM_PALETTECHANGED:
        OnPaletteChanged(reinterpret_cast<HWND>(wParam));
        break;
    default:
        return false;
    }
    *answer = voidAnswer();
    return true;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The child comes first, so a command it consumes never reaches this window's OnCommand.
    if (Reflect(message, wParam, lParam, &result))
        return result;
    if (Crack(message, wParam, lParam, &result))
        return result;
    return DefaultProc(message, wParam, lParam);
}

// Handles the window's last message. The previous procedure is read first because the object is
// unbound and cleared before that procedure runs, and it still needs the message to free the
// control's own data.
LRESULT Window::Finish(Window* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous = self->previous_;
    self->Unbind();
    self->previous_ = nullptr;
    LRESULT r = previous ? CallWindowProcA(previous, hwnd, message, wParam, lParam)
                         : DefWindowProcA(hwnd, message, wParam, lParam);
    try {
        // Comes last and nothing touches self afterwards, so an override may delete the object.
        self->OnNcDestroy();
    } catch (...) {
        TraceCaughtException("fw::Window", message);
    }
    return r;
}

// Entry point for every bound window. It is noexcept because an exception must not unwind through
// the system's calling code; failures are caught, traced and answered with the default.
LRESULT CALLBACK Window::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    Window* self = FromHandle(hwnd);
    if (!self && message == WM_NCCREATE && lParam) {
        // Only Create makes windows of our classes, and it passes the object.
        self = static_cast<Window*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (self)
            self->Bind(hwnd);
    }
    // Reached by messages sent before WM_NCCREATE and by those that arrive after the object was
    // unbound.
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // Bypasses the typed dispatch, so an override of WindowProc does not see WM_NCDESTROY from
    // here.
    if (message == WM_NCDESTROY)
        return Finish(self, hwnd, message, wParam, lParam);
    // Taken now: after a failure the object may be gone.
    const WNDPROC previous = self->previous_;
    FrameScope scope(*self, message, wParam, lParam);
    try {
        return self->WindowProc(message, wParam, lParam);
    } catch (...) {
        TraceCaughtException("fw::Window", message);
    }
    // The answer the window would have given without us, asked once only.
    if (scope.Get().defaulted)
        return scope.Get().answer;
    return previous ? CallWindowProcA(previous, hwnd, message, wParam, lParam)
                    : DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace fw
