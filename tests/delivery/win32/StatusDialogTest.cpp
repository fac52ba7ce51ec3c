// The status dialog, the window displayers, the idle routine and the
// message helpers on real windows.
#include "DeliveryTestSupport.h"
#include "DialogStaticDisplayer.h"
#include "IdleHook.h"
#include "MessageHelpers.h"
#include "StatusDialog.h"
#include "TextDisplayer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {
// The zeroed buffer makes the result empty when the window is missing or has no text, so comparing
// with "" cannot tell the two apart. Texts longer than 255 characters come back cut.
std::string TextOf(HWND w)
{
    char text[256] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}
}  // namespace

TEST(StatusDialog, CancelRaisesTheFlagAndSaysSoEachTime)
{
    HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Declared outside the inner block because the dialog is handed its address and must not
    // outlive it.
    volatile std::int32_t flag = 0;
    {
        StatusDialog dialog(2011, owner);
        dialog.SetCancelFlag(&flag);
        ASSERT_TRUE(dialog.Create());
        // Disabled by hand so that the check after the inner block means something: only the end
        // of the dialog's life can have enabled the owner again.
        EnableWindow(owner, FALSE);
        EXPECT_EQ("Cancel", TextOf(GetDlgItem(dialog.Handle(), IDCANCEL)));
        DialogStaticDisplayer* shown = dialog.AttachDisplayer(2012);
        ASSERT_NE(nullptr, shown);
        // With this set the second text replaces the first, so "b" alone is left.
        shown->SetClearFirst(true);
        shown->DisplayText("a", true);
        shown->DisplayText("b", true);
        EXPECT_EQ("b", TextOf(GetDlgItem(dialog.Handle(), 2012)));
        // The second press arrives with the flag already at 1. It must stay 1, which rules out a
        // handler that counts presses and would leave 2.
        for (int press = 0; press < 2; ++press) {
            // SendMessageA returns only after the handler has run, so the flag and the text can be
            // checked at once.
            SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
            EXPECT_EQ(1, flag);
            EXPECT_EQ("Cancelled", TextOf(GetDlgItem(dialog.Handle(), 2012)));
        }
        // Enter leaves the dialog to the delivery that holds it.
        SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindow(dialog.Handle()));
        EXPECT_EQ(nullptr, dialog.AttachDisplayer(0));
        EXPECT_FALSE(StatusDialog::SetDlgIcon(dialog.Handle(), 4242, 2042));   // no such control
    }
    EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again";
    DestroyWindow(owner);
}

TEST(StatusDialog, CancelIsNotHeldBackByThePacing)
{
    InstallPumpingPacer();
    gCancelFlag = 0;
    {
        StatusDialog dialog(2011, nullptr);
        dialog.SetCancelFlag(&gCancelFlag);
        ASSERT_TRUE(dialog.Create());
        DialogStaticDisplayer* shown = dialog.AttachDisplayer(2012);
        shown->SetClearFirst(true);
        shown->SetDelay(20);
        shown->DisplayText("Sending File", true);
        // Every idle call made while Cancel is being answered sees the flag.
        static int waitsBeforeFlag = 0;
        // The initialiser of a static runs only once per process, so a repeated run of the test
        // needs this assignment.
        waitsBeforeFlag = 0;
        // Adds 1 for each idle call that still finds the flag at 0. Three idle calls before the
        // flag is raised would give 3; raising it first gives 0.
        SetIdleHook([](fw::Window*) { waitsBeforeFlag += gCancelFlag == 0; }, nullptr);
        SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
        SetIdleHook(nullptr, nullptr);
        EXPECT_EQ(0, waitsBeforeFlag) << "the pacing wait ran before the flag was raised";
        EXPECT_EQ(1, gCancelFlag);
        EXPECT_EQ("Cancelled", TextOf(GetDlgItem(dialog.Handle(), 2012)));
    }
    gCancelFlag = 0;
    // The pacing and gCancelFlag outlive the test, so both are put back for the tests that follow.
    Displayer::SetPacing(nullptr, nullptr);
}

TEST(StatusDialog, EveryControlColourIsTheStockGray)
{
    StatusDialog dialog(2011, nullptr);
    ASSERT_TRUE(dialog.Create());
    HDC dc = GetDC(dialog.Handle());
    const HWND text = GetDlgItem(dialog.Handle(), 2012);
    // The reply to a WM_CTLCOLOR message is the brush itself. The same DC and static control go
    // with each message, so only the message number varies.
    for (UINT message : {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG,
                         WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC})
        EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH)),
                  SendMessageA(dialog.Handle(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(text)))
            << "message " << message;
    ReleaseDC(dialog.Handle(), dc);
}

TEST(StatusDialog, TheIconCycleChangesAtMostEveryTwoSeconds)
{
    StatusDialog dialog(2011, nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND iconControl = GetDlgItem(dialog.Handle(), 2013);
    // LoadIconA returns the same shared handle each time for one resource, so icons can be
    // compared by handle and are not destroyed here.
    const HICON first = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2017));
    const HICON second = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2018));
    ASSERT_TRUE(first && second);
    auto shown = [&] { return reinterpret_cast<HICON>(SendMessageA(iconControl, STM_GETICON, 0, 0)); };

    dialog.StartIconCycle(2013, 2017, 2018);
    EXPECT_EQ(first, shown()) << "the first icon at once";
    // Both vectors start with the icon shown at once, so entry i of each belongs to the same
    // change.
    std::vector<HICON> changes{first};
    std::vector<std::time_t> at{std::time(nullptr)};
    // Twelve steps of 500 ms last at least six seconds, enough for the two changes needed below at
    // about two and four seconds.
    for (int step = 0; step < 12; ++step) {
        Sleep(500);
        dialog.Animate();
        if (shown() != changes.back()) {
            changes.push_back(shown());
            at.push_back(std::time(nullptr));
        }
    }
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(second, changes[1]);
    EXPECT_EQ(first, changes[2]) << "after the last icon the cycle starts again";
    // std::time counts whole seconds: changes at 10.9 and 12.1 are stored as 10 and 12, which is a
    // difference of 2.
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], 2) << "change " << i;

    dialog.StopIconCycle(2021);
    dialog.Animate();
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2021)), shown());
}

TEST(StatusDialog, YieldPassesTheQuitOnWithCodeZero)
{
    // The code 7 differs from the expected 0, so the test shows that the quit found later was
    // posted anew by YieldToUI and is not the original.
    PostQuitMessage(7);
    EXPECT_FALSE(YieldToUI(nullptr));
    MSG msg;
    // PM_REMOVE also takes the quit out of the queue; left there, it would end the next message
    // loop on this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, msg.wParam);
}

TEST(StatusDialog, YieldReportsCancelAndCallsTheHook)
{
    static int calls = 0;
    SetIdleHook([](fw::Window*) { ++calls; }, nullptr);
    gCancelFlag = 0;
    unsigned char cancelled = 0;
    EXPECT_FALSE(YieldToUI(&cancelled));
    EXPECT_EQ(0, cancelled);
    gCancelFlag = 1;
    EXPECT_TRUE(YieldToUI(&cancelled));
    EXPECT_EQ(1, cancelled);
    // One hook call for each yield, the cancelled one included.
    EXPECT_EQ(2, calls);
    SetIdleHook(nullptr, nullptr);
    gCancelFlag = 0;
}

TEST(TextDisplayer, AppendsAtTheEndAndIsSilentWithoutAWindow)
{
    TextDisplayer silent;
    silent.DisplayText("nowhere", true);
    // ES_MULTILINE lets the control keep the "\r\n" that ends each displayed line.
    HWND edit = CreateWindowA("EDIT", "", WS_POPUP | ES_MULTILINE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
    TextDisplayer log;
    log.AttachControl(edit);
    log.DisplayText("x", true);
    log.DisplayNumber(-42);
    EXPECT_EQ("x\r\n-42\r\n", TextOf(edit));
    log.Clear();
    EXPECT_EQ("", TextOf(edit));
    DestroyWindow(edit);
}

TEST(MessageHelpers, LinesOfAStringResource)
{
    char line[64];
    GetCStringInd(line, sizeof line, 900, 3);
    EXPECT_STREQ("c", line);
    GetCStringInd(line, sizeof line, 900, 9);
    EXPECT_STREQ("d", line);
    GetCStringInd(line, sizeof line, 901, 1);
    EXPECT_STREQ("one line", line);
    char tiny[4];
    // Four bytes hold three characters and the terminator, so "one line" becomes "one".
    GetCStringInd(tiny, sizeof tiny, 901, 1);
    EXPECT_STREQ("one", tiny) << "cut to the caller's buffer";

    // Set up before the call because a message box blocks this thread until it is closed.
    Watcher boxes(GetCurrentThreadId());
    // The buffer still holds "one line" from above, so the empty result shows that a missing
    // resource clears it.
    GetCStringInd(line, sizeof line, 4242, 1);
    EXPECT_STREQ("", line);
    EXPECT_EQ(std::vector<std::string>{"GetCStringInd is missing resources"}, boxes.Boxes());
}

TEST(MessageHelpers, ErrorBoxShowsTheLastError)
{
    Watcher boxes(GetCurrentThreadId());
    CreateFileA("Z:\\no\\such\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Read straight after the failing call, since another API call on this thread could replace
    // the value that ShowErrorBox(0) is to pick up.
    const DWORD expected = GetLastError();
    EXPECT_EQ(expected, ShowErrorBox(0));
    ASSERT_EQ(1u, boxes.Boxes().size());
    char* text = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to its own buffer in text, hence the cast
    // and the LocalFree. IGNORE_INSERTS is needed because no insert arguments are passed.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, expected, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    ASSERT_NE(nullptr, text);
    std::string message = text;
    LocalFree(text);
    // System messages usually end in a line break, which is dropped so that the comparison covers
    // the words alone.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    // Position 0 means the box text begins with the system message; more may follow it.
    EXPECT_EQ(0u, boxes.Boxes()[0].find(message)) << boxes.Boxes()[0];
}
