#pragma once
// UiDriver drives a Windows program of the build through real window
// messages, from a test program running under Wine (or Windows):
//
//   UiDriver ui;  // every wait is bounded: kDefaultTimeoutMs unless SetTimeout
//   ASSERT_TRUE(ui.Start(UiDriver::ProgramDirectory() + "BRV2.exe", "/language=EN")) << ui.LastError();
//   HWND wizard = ui.WaitForWindow("Registration");
//   ASSERT_NE(nullptr, wizard) << ui.LastError();
//   HWND name = ui.WaitForTag(wizard, "FNAM");
//   ASSERT_NE(nullptr, name) << ui.DumpTree(wizard);
//   ui.SetText(name, "Smith");            // or ui.Focus(name); ui.Type("Smith");
//   ui.Click(ui.FindByTag(wizard, "-NEX"));
//   EXPECT_TRUE(ui.WaitUntil([&] { return ui.IsVisible(ui.FindByTag(wizard, "ADDR")); }));
//   ui.SaveScreenshot(UiDriver::ArtifactDirectory("wizard") + "address.bmp");
//   ui.PostClose(wizard);
//   EXPECT_EQ(0u, ui.WaitForExit().value_or(~0u));
//
// Elements are found by the "FwTag" window property (FwTag.h), by control
// id, class or text, anywhere below a root window. Texts are bytes in the
// ANSI code page, as the programs hold them.
//
// Actions that may open a modal window (clicks, keys, characters, commands,
// close) are posted and then the driver waits for the program to settle, so
// a test never blocks inside the program's modal loop; reads and WM_SETTEXT
// are sent with a time-out. Actions and reads return false, empty or -1 on
// failure and leave the reason in LastError(). A program still running when
// the driver goes away is terminated.
//
// Posted keys carry no Shift state: Shift+Tab cannot be simulated.
//
// The focus and the active window are one state for the whole screen: tests
// that show windows share the ctest RESOURCE_LOCK "fw_desktop", so that no
// other program takes the focus in the middle of a test. Under Wine without
// a window manager, closing a managed window waits two seconds for a window
// manager that never answers; UseUnmanagedWindows("BRV2.exe") before the
// first start removes that wait.
#include "UiProcess.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class UiDriver {
public:
    static constexpr int kDefaultTimeoutMs = 5000;
    // As a timeout argument: the driver's timeout (SetTimeout).
    static constexpr int kDefault = -1;

    UiDriver() = default;
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // The bound of every wait and of every message sent to the program.
    void SetTimeout(int timeoutMs);
    int Timeout() const { return timeoutMs_; }
    const std::string& LastError() const { return lastError_; }

    // The program. arguments are passed as given; directory empty: the
    // test's working directory.
    bool Start(const std::string& program, const std::string& arguments = "", const std::string& directory = "");
    bool IsRunning() const { return process_.IsRunning(); }
    // The exit code, or empty when the program is still running at the end
    // of the wait (or none was started).
    std::optional<DWORD> WaitForExit(int timeoutMs = kDefault);
    void Terminate();
    DWORD ProcessId() const { return process_.Id(); }

    // Top-level windows of the started program. Empty title or class: any.
    std::vector<HWND> TopWindows(bool visibleOnly = true) const;
    HWND FindTopWindow(const std::string& title = "", const std::string& className = "") const;
    // The same among the windows of every program, such as one the started
    // program started in turn.
    HWND FindAnyTopWindow(const std::string& title = "", const std::string& className = "") const;
    HWND WaitForWindow(const std::string& title = "", const std::string& className = "", int timeoutMs = kDefault);
    // Gone: destroyed or hidden.
    bool WaitForWindowGone(HWND window, int timeoutMs = kDefault);
    bool WaitForTitle(HWND window, const std::string& title, int timeoutMs = kDefault);

    // Windows below root at any depth, parents before their children.
    std::vector<HWND> Children(HWND root) const;
    HWND FindChild(HWND root, const std::function<bool(HWND)>& match) const;
    HWND FindById(HWND root, int id) const;
    // Class names compare without regard to case, as Windows does; index
    // picks the n-th match.
    HWND FindByClass(HWND root, const std::string& className, int index = 0) const;
    // The exact window text, '&' included.
    HWND FindByText(HWND root, const std::string& text) const;
    // The first element with the four-character tag.
    HWND FindByTag(HWND root, const std::string& tag) const;
    HWND WaitForTag(HWND root, const std::string& tag, int timeoutMs = kDefault);
    // The window's four tag characters; empty when it has none.
    std::string TagOf(HWND window) const;

    // Reads.
    std::string TextOf(HWND window) const;  // WM_GETTEXT: titles and control texts
    std::string ClassOf(HWND window) const;
    int IdOf(HWND window) const { return GetDlgCtrlID(window); }
    // The window and all its parents shown.
    bool IsVisible(HWND window) const { return window && IsWindowVisible(window); }
    bool IsEnabled(HWND window) const { return window && IsWindowEnabled(window); }
    int CheckState(HWND window) const;      // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE; -1 unreadable
    int ComboSelection(HWND combo) const;   // index, or -1 (CB_ERR) for none
    int ComboCount(HWND combo) const;       // -1 unreadable
    std::string ComboItemText(HWND combo, int index) const;
    RECT ScreenRect(HWND window) const;
    // In the client coordinates of the parent; screen coordinates for a
    // top-level window.
    RECT RectInParent(HWND window) const;
    // The window with the keyboard focus in the program's main thread.
    HWND FocusedWindow() const;
    // One line naming the window, for failure messages.
    std::string Describe(HWND window) const;
    // Describe() of root and every window below it, indented by depth.
    std::string DumpTree(HWND root) const;

    // Actions.
    bool SetText(HWND window, const std::string& text);
    // WM_CHAR for each byte, to the focused window or to the given one.
    bool Type(const std::string& text);
    bool Type(HWND window, const std::string& text);
    // WM_KEYDOWN and WM_KEYUP of a virtual key (VK_TAB, VK_RETURN, VK_ESCAPE,
    // VK_SPACE, the arrows...), to the focused window or to the given one.
    bool Key(int virtualKey);
    bool Key(HWND window, int virtualKey);
    bool Click(HWND button);  // BM_CLICK
    // WM_LBUTTONDOWN and WM_LBUTTONUP at the window's centre.
    bool MouseClick(HWND window);
    // CB_SETCURSEL, then CBN_SELCHANGE to the parent as a user's choice
    // would send it. index -1 clears the selection.
    bool SelectCombo(HWND combo, int index);
    bool SelectComboItem(HWND combo, const std::string& text);
    // Keyboard focus without a window manager: SetFocus with the program's
    // input attached to ours.
    bool Focus(HWND window);
    bool SendCommand(HWND window, int id, int code = 0, HWND control = nullptr);
    bool PostClose(HWND window);

    // Polls until condition holds, pumping this thread's messages; false
    // when the time runs out.
    bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kDefault);
    // Waits until the program has handled what it was sent: input idle,
    // then a message round trip to each of its windows. False when it does
    // not answer in time.
    bool Settle();

    // A message box (a dialog of the program other than besides): its
    // caption, its text, whether it is topmost and its owner.
    struct MessageBoxInfo {
        HWND window = nullptr;
        std::string caption, text;
        bool topmost = false;
        HWND owner = nullptr;
    };
    MessageBoxInfo WaitForMessageBox(HWND besides, int timeoutMs = kDefault);

    // The whole screen, or the window's rectangle on it, as a 24-bit BMP.
    bool SaveScreenshot(const std::string& path, HWND window = nullptr);

    // Sets the program's Wine default "X11 Driver" Managed=N in the test's
    // prefix (HKCU\Software\Wine\AppDefaults\<programName>); Windows
    // ignores the key.
    static bool UseUnmanagedWindows(const std::string& programName);
    // The folder of the running test program, with a trailing backslash.
    static std::string ProgramDirectory();
    // A folder for a test's artefacts beside the build's bin folder
    // (<build>\artifacts\<name>\), created when missing; trailing backslash.
    static std::string ArtifactDirectory(const std::string& name);

private:
    DWORD Bound(int timeoutMs) const;
    bool Fail(const std::string& why) const;
    HWND FindTopWindowOf(DWORD processId, const std::string& title, const std::string& className) const;
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) const;

    UiProcess process_;
    int timeoutMs_ = kDefaultTimeoutMs;
    mutable std::string lastError_;
};
