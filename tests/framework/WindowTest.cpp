// Windows of our own class and subclassed controls: typed handlers get
// the message's arguments, objects are bound from creation on, and a
// handler that throws inside SendMessage is caught, traced and answered.
#include "Edit.h"
#include "TraceRecorder.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
const char kClass[] = "FwFrameworkTest";

std::string TextOf(HWND h)
{
    char text[64] = "";
    GetWindowTextA(h, text, sizeof text);
    return text;
}

// Records the last handler that ran and its arguments; throws from the
// handler of one message when asked.
class Probe : public fw::Window {
public:
    std::string seen;
    UINT throwFrom = 0;
    bool throwOther = false;   // something that is no std::exception

    bool Make(HWND parent = nullptr)
    {
        RegisterClass(kClass);
        return Create(kClass, "probe", parent ? WS_CHILD : WS_POPUP, 0, 0, 0, 120, 80, parent, nullptr);
    }

protected:
    void Note(UINT message, const char* format, long a = 0, long b = 0)
    {
        char text[64];
        std::snprintf(text, sizeof text, format, a, b);
        seen = text;
        if (message == throwFrom) {
            if (throwOther)
                throw 42;
            throw std::runtime_error("the handler failed");
        }
    }
    void OnChar(char c) override { Note(WM_CHAR, "char %c", c); }
    void OnKeyDown(UINT key) override { Note(WM_KEYDOWN, "keydown %ld", static_cast<long>(key)); }
    void OnKeyUp(UINT key) override { Note(WM_KEYUP, "keyup %ld", static_cast<long>(key)); }
    void OnLButtonDown(POINT p) override { Note(WM_LBUTTONDOWN, "ldown %ld,%ld", p.x, p.y); }
    void OnLButtonUp(POINT p) override { Note(WM_LBUTTONUP, "lup %ld,%ld", p.x, p.y); }
    void OnRButtonDown(POINT p) override { Note(WM_RBUTTONDOWN, "rdown %ld,%ld", p.x, p.y); }
    void OnMouseMove(POINT p) override { Note(WM_MOUSEMOVE, "move %ld,%ld", p.x, p.y); }
    void OnKillFocus(HWND next) override { Note(WM_KILLFOCUS, "killfocus %lx", reinterpret_cast<long>(next)); }
    void OnSetFocus(HWND previous) override
    {
        Note(WM_SETFOCUS, "setfocus %lx", reinterpret_cast<long>(previous));
    }
    bool OnCommand(int id, int code, HWND) override
    {
        Note(WM_COMMAND, "command %ld %ld", id, code);
        return true;
    }
    bool OnEraseBkgnd(HDC dc) override
    {
        Note(WM_ERASEBKGND, "erase");
        return fw::Window::OnEraseBkgnd(dc);
    }
};

TEST(WindowHandlers, EachGetsItsMessagesArguments)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
    };
    const Case cases[] = {
        {WM_CHAR, 'q', 0, "char q"},
        {WM_KEYDOWN, VK_DELETE, 0x00530001, "keydown 46"},
        {WM_KEYUP, VK_SPACE, 0, "keyup 32"},
        // Coordinates are signed: left of or above the window is negative.
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 7), "ldown -3,7"},
        {WM_LBUTTONUP, 0, MAKELPARAM(12, -1), "lup 12,-1"},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6), "rdown 5,6"},
        {WM_MOUSEMOVE, 0, MAKELPARAM(300, 2), "move 300,2"},
        {WM_KILLFOCUS, 0x1234, 0, "killfocus 1234"},
        {WM_SETFOCUS, 0x88, 0, "setfocus 88"},
        {WM_COMMAND, MAKEWPARAM(42, 7), 0, "command 42 7"},
    };
    Probe probe;
    ASSERT_TRUE(probe.Make());
    for (const Case& c : cases) {
        probe.seen.clear();
        SendMessageA(probe.Handle(), c.message, c.wParam, c.lParam);
        EXPECT_EQ(c.expected, probe.seen) << "message 0x" << std::hex << c.message;
    }
}

TEST(WindowEdge, AThrowInsideSendMessageIsTracedAndAnsweredAsTheSystemWould)
{
    Probe probe;
    ASSERT_TRUE(probe.Make());
    HWND h = probe.Handle();
    HDC dc = GetDC(h);
    const LRESULT systemAnswer = DefWindowProcA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    probe.throwFrom = WM_ERASEBKGND;

    // With the trace off (as it starts) the throw is caught all the same.
    EXPECT_EQ(systemAnswer, SendMessageA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));

    TraceRecorder trace;
    EXPECT_EQ(systemAnswer, SendMessageA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    probe.throwOther = true;
    EXPECT_EQ(systemAnswer, SendMessageA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    ReleaseDC(h, dc);
    ASSERT_EQ(2u, trace.lines.size());
    EXPECT_EQ("fw::Window: message 0x0014: the handler failed", trace.lines[0]);
    EXPECT_EQ("fw::Window: message 0x0014: an exception of no standard type", trace.lines[1]);

    // The window and its object go on.
    probe.throwFrom = 0;
    SendMessageA(h, WM_CHAR, 'z', 0);
    EXPECT_EQ("char z", probe.seen);
    EXPECT_EQ(&probe, fw::Window::FromHandle(h));
}

// An edit control taken over, whose handlers throw.
class ThrowingEdit : public fw::Edit {
public:
    bool askFirst = false;   // take the control's own answer, then throw

protected:
    void OnChar(char) override
    {
        if (askFirst)
            Default();
        throw std::runtime_error("typing failed");
    }
    UINT OnGetDlgCode(const MSG*) override { throw std::runtime_error("asking failed"); }
};

TEST(WindowEdge, ASubclassedControlAnswersWithItsOwnProcedureWhenAHandlerThrows)
{
    TraceRecorder trace;
    Probe parent;
    ASSERT_TRUE(parent.Make());
    HWND plain = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, parent.Handle(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ThrowingEdit edit;
    ASSERT_TRUE(edit.Create("", WS_CHILD, 0, 0, 30, 100, 20, parent.Handle(), 1));

    SendMessageA(edit.Handle(), WM_CHAR, 'x', 0);
    EXPECT_EQ("x", TextOf(edit.Handle()));
    EXPECT_EQ(SendMessageA(plain, WM_GETDLGCODE, 0, 0), SendMessageA(edit.Handle(), WM_GETDLGCODE, 0, 0));
    EXPECT_EQ(2u, trace.lines.size());

    // The control already answered before the throw: it is not asked twice.
    edit.askFirst = true;
    SendMessageA(edit.Handle(), WM_CHAR, 'y', 0);
    EXPECT_EQ("xy", TextOf(edit.Handle()));
    DestroyWindow(plain);
}

// Notes what it sees while its window is being made, and makes a child of
// the same class from inside its own creation.
class Nest : public fw::Window {
public:
    HWND handleInCreate = nullptr;
    Window* boundInCreate = nullptr;
    bool refuse = false;
    bool makeInner = false;
    std::unique_ptr<Nest> inner;

    bool Make(HWND parent)
    {
        RegisterClass(kClass);
        return Create(kClass, "nest", parent ? WS_CHILD : WS_POPUP, 0, 0, 0, 50, 50, parent, nullptr);
    }

protected:
    bool OnCreate(const CREATESTRUCTA*) override
    {
        handleInCreate = Handle();
        boundInCreate = FromHandle(Handle());
        if (makeInner) {
            inner = std::make_unique<Nest>();
            inner->Make(Handle());
        }
        return !refuse;
    }
};

TEST(WindowBinding, EachObjectIsBoundToItsOwnWindowFromCreationOn)
{
    Nest outer;
    outer.makeInner = true;
    ASSERT_TRUE(outer.Make(nullptr));
    EXPECT_EQ(outer.Handle(), outer.handleInCreate);
    EXPECT_EQ(&outer, outer.boundInCreate);
    ASSERT_TRUE(outer.inner && outer.inner->Handle());
    EXPECT_EQ(outer.inner->Handle(), outer.inner->handleInCreate);
    EXPECT_EQ(outer.inner.get(), outer.inner->boundInCreate);
    EXPECT_EQ(outer.Handle(), GetParent(outer.inner->Handle()));

    // A window its object refuses is not made, and the object stays unbound.
    Nest refused;
    refused.refuse = true;
    EXPECT_FALSE(refused.Make(nullptr));
    EXPECT_EQ(nullptr, refused.Handle());
}

// The map from handle to object holds a binding only while both stand.
TEST(WindowBinding, TheBindingEndsWithTheWindowOrWithTheObject)
{
    Probe destroyed;
    ASSERT_TRUE(destroyed.Make());
    const HWND first = destroyed.Handle();
    EXPECT_EQ(&destroyed, fw::Window::FromHandle(first));
    DestroyWindow(first);
    EXPECT_EQ(nullptr, destroyed.Handle());
    EXPECT_EQ(nullptr, fw::Window::FromHandle(first));

    HWND second = nullptr;
    {
        Probe deleted;
        ASSERT_TRUE(deleted.Make());
        second = deleted.Handle();
        EXPECT_EQ(&deleted, fw::Window::FromHandle(second));
    }
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(nullptr, fw::Window::FromHandle(second));

    // A control taken over is bound at once; its object's end gives it back
    // to its own procedure and destroys it.
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    {
        Probe taker;
        ASSERT_TRUE(taker.Subclass(edit));
        EXPECT_EQ(&taker, fw::Window::FromHandle(edit));
    }
    EXPECT_EQ(nullptr, fw::Window::FromHandle(edit));
    EXPECT_EQ(nullptr, fw::Window::FromHandle(nullptr));
}

}  // namespace
