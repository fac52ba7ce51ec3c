// Dialogs: the typed handlers serve them too, Default() leaves a message
// to the dialog manager, and a handler that throws is caught and traced.
#include "Dialog.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
// The throw comes before the id is stored, so commands holds just the ids whose handler ran to its
// end; 101 itself is not recorded.
constexpr int kGoButton = 101;

class TestDialog : public fw::Dialog {
public:
    std::vector<int> commands;
    bool closeAsUsual = false;

protected:
    bool OnCommand(int id, int, HWND) override
    {
        if (id == kGoButton)
            throw std::runtime_error("go failed");
        commands.push_back(id);
        return true;
    }
    void OnClose() override
    {
        // Without this call the close ends here, and the dialog manager does not act on it.
        if (closeAsUsual)
            Default();
    }
};

// Empties the thread's message queue without waiting for more. The dialog manager posts the cancel
// command for a close instead of sending it, so commands would still be empty if the test looked
// before running the queue.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

TEST(DialogEdge, AThrowingHandlerIsTracedAndTheDialogGoesOn)
{
    TraceRecorder trace;
    TestDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless("FWTESTDIALOG", nullptr));
    HWND h = dialog.Handle();
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(kGoButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, kGoButton)));
    ASSERT_EQ(1u, trace.lines.size());
    EXPECT_EQ("fw::Dialog: message 0x0111: go failed", trace.lines[0]);

    EXPECT_TRUE(IsWindow(h));
    // An id other than 101 takes the handler's normal path. It shows that the dialog still
    // dispatches after the caught exception, and the vector then holds this 7 alone.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(7, 0), 0);
    EXPECT_EQ(std::vector<int>{7}, dialog.commands);
}

TEST(DialogHandlers, DefaultLeavesTheMessageToTheDialogManager)
{
    // The dialog manager answers a close with the cancel command.
    for (bool asUsual : {false, true}) {
        TestDialog dialog;
        dialog.closeAsUsual = asUsual;
        ASSERT_TRUE(dialog.CreateModeless("FWTESTDIALOG", nullptr));
        SendMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
        Pump();
        const std::vector<int> expected = asUsual ? std::vector<int>{IDCANCEL} : std::vector<int>{};
        EXPECT_EQ(expected, dialog.commands) << (asUsual ? "with Default()" : "without");
    }
}

}  // namespace
