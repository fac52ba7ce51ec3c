#pragma once
#include <windows.h>

namespace fw {

// A window object bound to its HWND. One static procedure per kind finds
// the object through a map kept in the process and dispatches to typed virtual
// handlers; nothing thrown by a handler ever leaves the procedure.
class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }
    static Window* FromHandle(HWND hwnd);

    // Creates a window of a class registered with RegisterClass; the object
    // is bound from the window's first creation message on.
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
    // Every message first: reflected notifications go to the child object,
    // the rest to the typed handlers below. Override it only for a message
    // that has no handler here.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The answer the window gives the message being handled when its
    // handler does nothing: the previous procedure's (the control's own, or
    // the system's for our classes). A dialog leaves the message to the
    // dialog manager instead. Outside a message it does nothing.
    virtual LRESULT Default();
    // The previous procedure's answer to any message.
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Gives reflected notifications to the child object; true when consumed.
    static bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Typed handlers. One left alone gives Default()'s answer; one that
    // returns nothing answers with what its call of Default() gave, or 0.
    // False from OnCreate ends the creation.
    virtual bool OnCreate(const CREATESTRUCTA* create);
    virtual void OnPaint();
    // True when the background is erased (or must stay as it is).
    virtual bool OnEraseBkgnd(HDC dc);
    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);
    virtual void OnChar(char c);
    virtual void OnKeyDown(UINT key);
    virtual void OnKeyUp(UINT key);
    // Points in client coordinates.
    virtual void OnLButtonDown(POINT at);
    virtual void OnLButtonUp(POINT at);
    virtual void OnRButtonDown(POINT at);
    virtual void OnMouseMove(POINT at);
    // True stops further processing of the cursor.
    virtual bool OnSetCursor(HWND under, int hitTest, UINT mouseMessage);
    // asked: the message the dialog manager is about to handle, or null.
    virtual UINT OnGetDlgCode(const MSG* asked);
    // A command from a control, a menu or an accelerator; true when handled.
    virtual bool OnCommand(int id, int code, HWND control);
    virtual void OnClose();
    virtual void OnActivate(int state, HWND other);
    // True when a palette was realized.
    virtual bool OnQueryNewPalette();
    virtual void OnPaletteChanged(HWND changer);
    // The window is gone and the object unbound.
    virtual void OnNcDestroy() {}

    // The message a procedure is handling, for Default(). Frames of one
    // object nest as its messages do; an object deleted while handling one
    // marks its frames so that nothing touches it afterwards.
    struct Frame {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        Frame* outer = nullptr;
        LRESULT answer = 0;
        bool defaulted = false;
        bool gone = false;
    };
    class FrameScope {
    public:
        FrameScope(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
        const Frame& Get() const { return frame_; }

    private:
        Window& window_;
        Frame frame_;
    };
    Frame* CurrentFrame() const { return frame_; }

    void Bind(HWND hwnd);
    void Unbind();

    HWND hwnd_ = nullptr;
    WNDPROC previous_ = nullptr;

private:
    // Calls the typed handler of the message; true with *answer set when
    // the message has one.
    bool Crack(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
    // Unbinds at WM_NCDESTROY and gives the previous procedure the message.
    static LRESULT Finish(Window* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    Frame* frame_ = nullptr;

    friend class Dialog;
};

}  // namespace fw
