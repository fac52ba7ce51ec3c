/*
 * Operates another program through its windows and reads back what they show. Reads go through
 * messages with a time limit or direct window queries; user actions are mostly posted, and Settle
 * then waits until the program has handled them. WaitUntil is the polling loop behind the waits
 * for windows, titles, tags and painting. A failure leaves its reason in lastError_ and comes back
 * as false, null, an empty value or -1. Searches limited to the program find nothing until Start
 * has succeeded.
 */
#include "UiDriver.h"

#include "FwTag.h"
#include "Resources.h"
#include "Screenshot.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
// This is the longest sleep between two tests of a condition; a message for this thread ends it
// earlier.
const DWORD kPollMs = 10;
// Sent messages abort at once when the program has stopped answering; while
// one waits, this thread still answers what is sent to its own windows.
const UINT kSendFlags = SMTO_ABORTIFHUNG;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // Longer results are cut to 511 characters, which can shorten a long window text inside an
    // error message.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

void PumpOwnMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

struct EnumState {
    DWORD processId;  // 0: any process
    bool visibleOnly;
    std::vector<HWND>* windows;
};

// Returning TRUE keeps the enumeration going, so the windows arrive in the order in which
// EnumWindows visits them.
BOOL CALLBACK CollectTopWindow(HWND window, LPARAM param)
{
    auto* state = reinterpret_cast<EnumState*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((state->processId == 0 || owner == state->processId) && (!state->visibleOnly || IsWindowVisible(window)))
        state->windows->push_back(window);
    return TRUE;
}

std::vector<HWND> EnumTopWindows(DWORD processId, bool visibleOnly)
{
    std::vector<HWND> windows;
    EnumState state = {processId, visibleOnly, &windows};
    EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&state));
    return windows;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

bool IsExtendedKey(int virtualKey)
{
    // These keys share their scan codes with the numeric keypad, and the extended bit in the key
    // data is what tells them apart.
    for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE})
        if (key == virtualKey)
            return true;
    return false;
}

bool CreateFolder(const std::string& path)
{
    // A folder left by an earlier run counts as success.
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
}  // namespace

// ---- Settings and plumbing ----

void UiDriver::SetTimeout(int timeoutMs)
{
    // Zero or a negative value brings back the default, so timeoutMs_ stays positive after this
    // call.
    timeoutMs_ = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
}

// Zero is kept as it is: WaitUntil then tests its condition once and gives up without sleeping.
DWORD UiDriver::Bound(int timeoutMs) const
{
    // Never INFINITE: a negative argument means the driver's own bound.
    return static_cast<DWORD>(timeoutMs >= 0 ? timeoutMs : timeoutMs_);
}

// Const readers report through here too. Nothing in these methods clears the text on success, so
// it is meaningful only straight after a failure.
bool UiDriver::Fail(const std::string& why) const
{
    lastError_ = why;
    return false;
}

// Success means only that the message is queued, so the actions follow it with Settle. The window
// check matters because PostMessage with a null handle would put the message into this thread's
// own queue.
bool UiDriver::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window))
        return Fail(Format("no such window %p", static_cast<void*>(window)));
    if (!PostMessageA(window, message, wParam, lParam))
        return Fail(Format("PostMessage 0x%04X to %s failed (error %lu)", message, Describe(window).c_str(),
                           GetLastError()));
    return true;
}

// The messages here give only the handle: Describe reads the window's text through this very
// method, and using it for a window that does not answer would recurse. The result is written on
// success only.
bool UiDriver::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) const
{
    DWORD_PTR answer = 0;
    if (!IsWindow(window))
        return Fail(Format("no such window %p", static_cast<void*>(window)));
    if (!SendMessageTimeoutA(window, message, wParam, lParam, kSendFlags, Bound(kDefault), &answer))
        return Fail(Format("message 0x%04X to window %p got no answer within %d ms", message,
                           static_cast<void*>(window), timeoutMs_));
    if (result)
        *result = answer;
    return true;
}

// ---- The program ----

bool UiDriver::Start(const std::string& program, const std::string& arguments, const std::string& directory)
{
    return process_.Start(program, arguments, directory, &lastError_);
}

std::optional<DWORD> UiDriver::WaitForExit(int timeoutMs)
{
    std::optional<DWORD> code = process_.WaitForExit(Bound(timeoutMs));
    // An empty result has two causes, and the message tells them apart.
    if (!code)
        Fail(process_.IsStarted() ? Format("the program is still running after %lu ms", Bound(timeoutMs))
                                  : std::string("no program was started"));
    return code;
}

void UiDriver::Terminate()
{
    process_.Terminate(Bound(kDefault));
}

// ---- Top-level windows ----

std::vector<HWND> UiDriver::TopWindows(bool visibleOnly) const
{
    // The started check is needed because process id 0 means any process to EnumTopWindows.
    return process_.IsStarted() ? EnumTopWindows(process_.Id(), visibleOnly) : std::vector<HWND>();
}

HWND UiDriver::FindTopWindow(const std::string& title, const std::string& className) const
{
    return process_.IsStarted() ? FindTopWindowOf(process_.Id(), title, className) : nullptr;
}

HWND UiDriver::FindAnyTopWindow(const std::string& title, const std::string& className) const
{
    return FindTopWindowOf(0, title, className);
}

HWND UiDriver::FindTopWindowOf(DWORD processId, const std::string& title, const std::string& className) const
{
    // Only visible windows are looked at, and an empty title or class matches anything. The class
    // goes first because reading it sends no message, while TextOf may have to wait for the other
    // program.
    for (HWND window : EnumTopWindows(processId, true)) {
        if (!className.empty() && lstrcmpiA(ClassOf(window).c_str(), className.c_str()) != 0)
            continue;
        if (!title.empty() && TextOf(window) != title)
            continue;
        return window;
    }
    return nullptr;
}

HWND UiDriver::WaitForWindow(const std::string& title, const std::string& className, int timeoutMs)
{
    HWND found = nullptr;
    // A program that ends meanwhile will show nothing more: stop early.
    WaitUntil([&] { return (found = FindTopWindow(title, className)) != nullptr || !process_.IsRunning(); },
              timeoutMs);
    if (found)
        return found;
    if (process_.IsStarted() && !process_.IsRunning()) {
        const std::optional<DWORD> code = process_.WaitForExit(0);
        Fail(Format("the program ended (exit code %lu) without a window titled \"%s\" of class \"%s\"",
                    code.value_or(0), title.c_str(), className.c_str()));
        return nullptr;
    }
    std::string present;
    // The windows that are there go into the message, so a changed title or an unexpected dialog
    // can be seen from the failure alone.
    for (HWND window : TopWindows(true))
        present += "\n  " + Describe(window);
    Fail(Format("no window titled \"%s\" of class \"%s\" within %lu ms; the program has:", title.c_str(),
                className.c_str(), Bound(timeoutMs)) +
         (present.empty() ? std::string(" no visible window") : present));
    return nullptr;
}

bool UiDriver::WaitForWindowGone(HWND window, int timeoutMs)
{
    // Hiding is enough; the window need not be destroyed.
    if (WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs))
        return true;
    return Fail(Format("%s is still shown after %lu ms", Describe(window).c_str(), Bound(timeoutMs)));
}

bool UiDriver::WaitForTitle(HWND window, const std::string& title, int timeoutMs)
{
    if (WaitUntil([&] { return TextOf(window) == title; }, timeoutMs))
        return true;
    return Fail(Format("the title is \"%s\", not \"%s\", after %lu ms", TextOf(window).c_str(), title.c_str(),
                       Bound(timeoutMs)));
}

// ---- Windows below a root ----

std::vector<HWND> UiDriver::Children(HWND root) const
{
    std::vector<HWND> windows;
    if (root && IsWindow(root))  // a null root would enumerate every top-level window
        EnumChildWindows(root, CollectChild, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND UiDriver::FindChild(HWND root, const std::function<bool(HWND)>& match) const
{
    // The list holds descendants at every depth, and the first match in enumeration order wins.
    for (HWND window : Children(root))
        if (match(window))
            return window;
    return nullptr;
}

HWND UiDriver::FindById(HWND root, int id) const
{
    return FindChild(root, [&](HWND window) { return GetDlgCtrlID(window) == id; });
}

HWND UiDriver::FindByClass(HWND root, const std::string& className, int index) const
{
    // The counter moves only when the class matches, because && skips it otherwise. With index 1
    // the first match compares 0 and the second compares 1, so the second is returned.
    int seen = 0;
    return FindChild(root, [&](HWND window) {
        return lstrcmpiA(ClassOf(window).c_str(), className.c_str()) == 0 && seen++ == index;
    });
}

HWND UiDriver::FindByText(HWND root, const std::string& text) const
{
    return FindChild(root, [&](HWND window) { return TextOf(window) == text; });
}

HWND UiDriver::FindByTag(HWND root, const std::string& tag) const
{
    // The packed value is built from exactly four bytes, so a shorter tag would be read past its
    // end. Padding, where a tag has it, belongs to the argument.
    if (tag.size() != 4) {
        Fail("a tag has four characters, not \"" + tag + "\"");
        return nullptr;
    }
    const std::uint32_t wanted = FwTagPack(tag.data());
    if (wanted == 0)  // four zero bytes are no tag
        return nullptr;
    return FindChild(root, [&](HWND window) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetPropA(window, kFwTagProperty))) ==
               wanted;
    });
}

HWND UiDriver::WaitForTag(HWND root, const std::string& tag, int timeoutMs)
{
    HWND found = nullptr;
    if (WaitUntil([&] { return (found = FindByTag(root, tag)) != nullptr; }, timeoutMs))
        return found;
    if (tag.size() == 4)
        Fail(Format("no element tagged \"%s\" within %lu ms", tag.c_str(), Bound(timeoutMs)));
    return nullptr;
}

std::string UiDriver::TagOf(HWND window) const
{
    // The property is read without sending a message, so this also works while the program is
    // busy.
    const auto value =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetPropA(window, kFwTagProperty)));
    if (value == 0)
        return std::string();
    char tag[4];
    FwTagUnpack(value, tag);
    return std::string(tag, 4);
}

// ---- Reads ----

std::string UiDriver::TextOf(HWND window) const
{
    // Two round trips are needed, one for the length and one for the text; a length of 10 gives a
    // buffer of 22 bytes. An empty result can mean an empty text or a failed read.
    DWORD_PTR length = 0;
    if (!Send(window, WM_GETTEXTLENGTH, 0, 0, &length))
        return std::string();
    // The length may be counted in the other side's characters: room for
    // two bytes each.
    std::vector<char> buffer(length * 2 + 2, '\0');
    DWORD_PTR copied = 0;
    if (!Send(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), &copied))
        return std::string();
    // The end is searched within the buffer rather than taken from the reported count, which may
    // be in other units than bytes.
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

std::string UiDriver::ClassOf(HWND window) const
{
    char name[256] = "";
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

int UiDriver::CheckState(HWND window) const
{
    DWORD_PTR state = 0;
    return Send(window, BM_GETCHECK, 0, 0, &state) ? static_cast<int>(state) : -1;
}

int UiDriver::ComboSelection(HWND combo) const
{
    DWORD_PTR index = 0;
    // The answer is unsigned, so it is made signed before it is narrowed: CB_ERR, for nothing
    // selected, comes out as -1. A window that does not answer gives the same value.
    return Send(combo, CB_GETCURSEL, 0, 0, &index) ? static_cast<int>(static_cast<LRESULT>(index)) : -1;
}

int UiDriver::ComboCount(HWND combo) const
{
    DWORD_PTR count = 0;
    return Send(combo, CB_GETCOUNT, 0, 0, &count) ? static_cast<int>(static_cast<LRESULT>(count)) : -1;
}

std::string UiDriver::ComboItemText(HWND combo, int index) const
{
    // Across processes Wine answers the ANSI CB_GETLBTEXT in UTF-16, so the
    // item is asked for in UTF-16 and turned into the ANSI code page here.
    DWORD_PTR length = 0;
    // The call is made directly because Send uses the ANSI form of the message.
    if (!IsWindow(combo) ||
        !SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, index, 0, kSendFlags, Bound(kDefault), &length)) {
        Fail(Format("combo box %p does not answer", static_cast<void*>(combo)));
        return std::string();
    }
    // This has to come before the buffer is sized: CB_ERR is -1, and adding 1 would give room for
    // nothing.
    if (static_cast<LRESULT>(length) == CB_ERR) {
        Fail(Format("combo box %p has no item %d", static_cast<void*>(combo), index));
        return std::string();
    }
    std::vector<wchar_t> wide(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data()), kSendFlags,
                             Bound(kDefault), &copied) ||
        static_cast<LRESULT>(copied) == CB_ERR)
        return std::string();
    const int count = static_cast<int>(wcsnlen(wide.data(), wide.size()));
    // The first call only measures and the second converts. The count leaves out the terminator,
    // so the string gets none either.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
    std::string text(bytes > 0 ? bytes : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.data(), count, &text[0], bytes, nullptr, nullptr);
    return text;
}

RECT UiDriver::ScreenRect(HWND window) const
{
    // The rectangle starts zeroed and stays so when the window no longer exists.
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT UiDriver::RectInParent(HWND window) const
{
    RECT rect = ScreenRect(window);
    // GA_PARENT, because GetParent answers the owner of a top-level window.
    HWND parent = GetAncestor(window, GA_PARENT);
    // Both corners are mapped in one call. With the parent's client area at (100, 200), a corner
    // at (110, 220) becomes (10, 20), while a top-level window keeps its screen coordinates.
    if (parent && parent != GetDesktopWindow())
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND UiDriver::FocusedWindow() const
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // GetFocus would know only this thread's focus, so the program's main thread is asked instead.
    // A focus held by another of its threads is not seen here.
    if (!process_.IsStarted() || !GetGUIThreadInfo(process_.MainThreadId(), &info))
        return nullptr;
    return info.hwndFocus;
}

std::string UiDriver::Describe(HWND window) const
{
    if (!IsWindow(window))
        return Format("%p (no window)", static_cast<void*>(window));
    // TextOf may fail in here and set lastError_. Callers build this text before they call Fail,
    // so their own reason is stored last.
    const std::string tag = TagOf(window);
    return Format("%p %s id=%d tag=%s %s%s\"%s\"", static_cast<void*>(window), ClassOf(window).c_str(),
                  IdOf(window), tag.empty() ? "-" : tag.c_str(), IsWindowVisible(window) ? "" : "hidden ",
                  IsWindowEnabled(window) ? "" : "disabled ", TextOf(window).c_str());
}

std::string UiDriver::DumpTree(HWND root) const
{
    std::string tree = Describe(root) + "\n";
    for (HWND window : Children(root)) {
        int depth = 0;
        // Climbing the parents gives the depth: a direct child counts 1 and is indented by two
        // spaces, its own child by four.
        for (HWND up = window; up && up != root; up = GetAncestor(up, GA_PARENT))
            ++depth;
        tree += std::string(2 * depth, ' ') + Describe(window) + "\n";
    }
    return tree;
}

// ---- Actions ----

bool UiDriver::SetText(HWND window, const std::string& text)
{
    // The text is sent, not posted, because the system carries the string over to the other
    // process only for a sent message, and the pointer has to stay valid until the answer.
    DWORD_PTR done = 0;
    if (!Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &done))
        return false;
    if (!done)
        return Fail(Format("%s refused the text", Describe(window).c_str()));
    return Settle();
}

bool UiDriver::Type(const std::string& text)
{
    HWND focused = FocusedWindow();
    if (!focused)
        return Fail("no window of the program has the focus");
    return Type(focused, text);
}

bool UiDriver::Type(HWND window, const std::string& text)
{
    // The loop variable is unsigned so that a byte above 127 is not sign-extended: 0xE9 goes out
    // as 233. The characters are queued together, and the wait comes once at the end.
    for (unsigned char c : text)
        if (!Post(window, WM_CHAR, c, 1))
            return false;
    return Settle();
}

bool UiDriver::Key(int virtualKey)
{
    HWND focused = FocusedWindow();
    if (!focused)
        return Fail("no window of the program has the focus");
    return Key(focused, virtualKey);
}

bool UiDriver::Key(HWND window, int virtualKey)
{
    // The key data a keyboard would give: repeat count 1, the scan code, the
    // extended-key bit; a key-up also has the previous-state and transition
    // bits.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(virtualKey, 0) & 0xFF) << 16;
    // With scan code 0x4D for the right arrow, down becomes 0x014D0001 and up becomes 0xC14D0001.
    const LPARAM down = 1 | scan | (IsExtendedKey(virtualKey) ? (1L << 24) : 0);
    const LPARAM up = down | (1L << 30) | static_cast<LPARAM>(1UL << 31);
    return Post(window, WM_KEYDOWN, virtualKey, down) && Post(window, WM_KEYUP, virtualKey, up) && Settle();
}

bool UiDriver::Click(HWND button)
{
    // The click is posted because it may open a modal dialog, and a sent message would not return
    // until that dialog had closed.
    return Post(button, BM_CLICK, 0, 0) && Settle();
}

bool UiDriver::MouseClick(HWND window)
{
    RECT client = {};
    if (!GetClientRect(window, &client))
        return Fail(Format("no such window %p", static_cast<void*>(window)));
    // The point is relative to the client area: an area of 80 by 24 is clicked at (40, 12).
    const LPARAM centre = MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    return Post(window, WM_LBUTTONDOWN, MK_LBUTTON, centre) && Post(window, WM_LBUTTONUP, 0, centre) && Settle();
}

bool UiDriver::SelectCombo(HWND combo, int index)
{
    DWORD_PTR result = 0;
    if (!Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0, &result))
        return false;
    // Index -1 clears the selection, and the combo box answers that with CB_ERR too, so the answer
    // is compared only for real indexes.
    if (index >= 0 && static_cast<int>(static_cast<LRESULT>(result)) != index)
        return Fail(Format("%s has no item %d", Describe(combo).c_str(), index));
    // CB_SETCURSEL does not notify the parent, so the notification a user's choice would cause is
    // posted here. Without it the program would show the new item but not react to it.
    return Post(GetAncestor(combo, GA_PARENT), WM_COMMAND, MAKEWPARAM(IdOf(combo), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(combo)) &&
           Settle();
}

bool UiDriver::SelectComboItem(HWND combo, const std::string& text)
{
    // A combo box that does not answer gives -1, so the loop is skipped and the failure below is
    // reported. Of several equal items the first is chosen.
    const int count = ComboCount(combo);
    for (int i = 0; i < count; ++i)
        if (ComboItemText(combo, i) == text)
            return SelectCombo(combo, i);
    return Fail("no item \"" + text + "\" in " + Describe(combo));
}

bool UiDriver::Focus(HWND window)
{
    if (!IsWindow(window))
        return Fail(Format("no such window %p", static_cast<void*>(window)));
    const DWORD target = GetWindowThreadProcessId(window, nullptr);
    const DWORD self = GetCurrentThreadId();
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread needs a message queue to attach
    // SetFocus works only for windows attached to the calling thread's input, so the two threads
    // are joined for this one call. They are separated again at once, because threads joined this
    // way share their input state.
    const bool attached = target != self && AttachThreadInput(self, target, TRUE);
    SetFocus(window);
    if (attached)
        AttachThreadInput(self, target, FALSE);
    if (!Settle())
        return false;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // The focus is read back after Settle because the program may have passed it on while handling
    // the change.
    if (!GetGUIThreadInfo(target, &info) || info.hwndFocus != window)
        return Fail("the focus did not move to " + Describe(window));
    return true;
}

bool UiDriver::SendCommand(HWND window, int id, int code, HWND control)
{
    // The id goes into the low word and the code into the high one: id 5 with code 1 gives
    // 0x00010005.
    return Post(window, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control)) && Settle();
}

bool UiDriver::PostClose(HWND window)
{
    return Post(window, WM_CLOSE, 0, 0) && Settle();
}

// ---- Waiting ----

bool UiDriver::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is tested before the clock, so it gets at least one try even with a bound of
    // 0. Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const DWORD bound = Bound(timeoutMs);
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start >= bound)
            break;
        // Messages already queued are handled before the wait, so this thread's own windows stay
        // responsive during a long one.
        PumpOwnMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    }
    return Fail(Format("the condition did not hold within %lu ms", bound));
}

bool UiDriver::Settle()
{
    // An action may well end the program, so a program that is no longer running counts as
    // settled.
    if (!process_.IsRunning())
        return true;
    WaitForInputIdle(process_.Handle(), Bound(kDefault));
    const std::vector<HWND> windows = TopWindows(true);
    for (HWND window : windows) {
        DWORD_PTR ignored = 0;
        // The empty message comes back only when the window's thread handles messages again. A
        // window that vanished meanwhile, or a program that ended, is no failure.
        if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, kSendFlags, Bound(kDefault), &ignored) &&
            IsWindow(window) && process_.IsRunning())
            return Fail(Format("the program did not answer within %d ms", timeoutMs_));
    }
    // A program gets WM_PAINT only when no posted message is waiting for it.
    // So once the windows made invalid here have all been painted again,
    // everything posted before has been handled, and the screen is current.
    for (HWND window : windows)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    const bool painted = WaitUntil([&] {
        for (HWND window : windows) {
            // Hidden windows get no paint message, so waiting for them would run into the time
            // limit. Children are checked one by one because each has an update region of its own.
            if (!IsWindowVisible(window))
                continue;
            if (GetUpdateRect(window, nullptr, FALSE))
                return false;
            for (HWND child : Children(window))
                if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE))
                    return false;
        }
        return true;
    });
    // The program may also end during the painting, which again counts as settled.
    if (!painted && process_.IsRunning())
        return Fail(Format("the program has not handled its messages within %d ms", timeoutMs_));
    return true;
}

// ---- Screenshots and places ----

bool UiDriver::SaveScreenshot(const std::string& path, HWND window)
{
    // The result is not checked, so a program that has stopped answering can still be
    // photographed.
    Settle();
    const RECT area = window ? ScreenRect(window) : Screenshot::WholeScreen();
    // The check comes after the rectangle is read, so a window that is gone is reported as such
    // instead of being saved as a zero rectangle.
    if (window && !IsWindow(window))
        return Fail(Format("no such window %p", static_cast<void*>(window)));
    return Screenshot::Save(path, area, &lastError_);
}

bool UiDriver::UseUnmanagedWindows(const std::string& programName)
{
    const std::string path = "Software\\Wine\\AppDefaults\\" + programName + "\\X11 Driver";
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const char no[] = "N";
    // The size of 2 includes the terminator, which belongs to the data of a REG_SZ value.
    const LONG result = RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(no), sizeof no);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

std::string UiDriver::ProgramDirectory()
{
    return fw::ProgramDirectory();
}

std::string UiDriver::ArtifactDirectory(const std::string& name)
{
    char full[MAX_PATH * 2];
    const std::string relative = ProgramDirectory() + "..\\artifacts";
    const DWORD length = GetFullPathNameA(relative.c_str(), sizeof full, full, nullptr);
    // On success the length leaves out the terminator, but when the buffer is too small it is the
    // size needed, so both cases are told apart here.
    if (length == 0 || length >= sizeof full)
        return std::string();
    std::string folder(full, length);
    // CreateDirectory makes only the last level of a path, so the parent folder has to come before
    // the named one.
    if (!CreateFolder(folder))
        return std::string();
    if (!name.empty()) {
        folder += "\\" + name;
        if (!CreateFolder(folder))
            return std::string();
    }
    return folder + "\\";
}

UiDriver::MessageBoxInfo UiDriver::WaitForMessageBox(HWND besides, int timeoutMs)
{
    MessageBoxInfo box;
    // Dialogs share the class #32770, so besides lets a caller leave out one that is already open.
    // If several qualify at once, the last one visited is kept.
    WaitUntil([&] {
        for (HWND w : TopWindows())
            if (w != besides && ClassOf(w) == "#32770")
                box.window = w;
        return box.window != nullptr;
    }, timeoutMs);
    if (!box.window)
        return box;
    box.caption = TextOf(box.window);
    // A box's icon is a Static control as well but has no text, so the first one with text is the
    // message.
    HWND text = FindChild(box.window, [&](HWND c) {
        return _stricmp(ClassOf(c).c_str(), "Static") == 0 && !TextOf(c).empty();
    });
    box.text = TextOf(text);
    box.topmost = (GetWindowLongA(box.window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    box.owner = GetWindow(box.window, GW_OWNER);
    return box;
}
