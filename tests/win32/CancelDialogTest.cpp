// The cancel dialog's outcomes, with real buttons pressed while it runs.
#include "CancelRegMgr.h"
#include "MessageBoxAnswerer.h"
#include "RegStatusWriter.h"
#include "Resources.h"
#include "ReminderKeeper.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <atomic>
#include <thread>

namespace {
// Both stores of these tests write under this key and its whole tree is deleted after each test,
// so nothing worth keeping may live below it.
const char kKey[] = "Software\\FormwellTest\\CancelDialog";

// What the presser thread saw just before it pressed. While shown is false the other members still
// hold their defaults and say nothing about the dialog.
struct Pressed {
    bool shown = false;
    bool bitmapStaticHidden = false;
    bool cancelHidden = false;
    COLORREF background = CLR_INVALID;  // a spot of the dialog without a control
};

// Presses a button of the dialog once it is up; gives up after a while so
// a failing test never hangs.
Pressed RunAndPress(CancelRegMgr& dialog, int id, INT_PTR* result)
{
    Pressed p;
    std::atomic<bool> done{false};
    const DWORD self = GetCurrentProcessId();
    // Run holds the calling thread until the dialog ends, so a second thread has to look and
    // press. That thread alone writes p, and p is read after the join, so it needs no lock.
    std::thread presser([&] {
        for (int i = 0; i < 200 && !done; ++i) {
            HWND w = FindWindowA(nullptr, "Test cancel");
            DWORD pid = 0;
            // A title can belong to a window of another process. Its process id then differs from
            // self, and the loop waits 25 ms and looks again.
            if (w)
                GetWindowThreadProcessId(w, &pid);
            if (w && pid == self && IsWindowVisible(w)) {
                p.shown = true;
                // IsWindowVisible is false for a null handle too, so a control missing from the
                // template counts as hidden here.
                p.bitmapStaticHidden = !IsWindowVisible(GetDlgItem(w, 1200));
                p.cancelHidden = !IsWindowVisible(GetDlgItem(w, IDCANCEL));
                // MapDialogRect turns dialog units into pixels but takes a rectangle, so the one
                // point is given as both of its corners.
                RECT spot = {150, 35, 150, 35};
                MapDialogRect(w, &spot);
                // RDW_UPDATENOW paints before the call returns. Without it GetPixel could read
                // what stood there before the dialog was drawn.
                RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                HDC dc = GetDC(w);
                p.background = GetPixel(dc, spot.left, spot.top);
                ReleaseDC(w, dc);
                // Posted, so the presser does not wait for the handler. The message carries the id
                // and no control handle, so it works for a hidden button as well.
                PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
                return;
            }
            Sleep(25);
        }
    });
    *result = dialog.Run();
    // Has to be set before the join: if the dialog ended by itself, the presser would otherwise go
    // on polling for the rest of its 200 rounds of 25 ms, about five seconds.
    done = true;
    presser.join();
    return p;
}

// TearDown also runs after a failed ASSERT, so a broken test does not leave its entries to the
// next one.
class CancelDialog : public ::testing::Test {
protected:
    Win32ProfileStore store{kKey};
    Win32WallClock clock;
    void TearDown() override { SHDeleteKeyA(HKEY_CURRENT_USER, kKey); }
    std::string Status()
    {
        std::string text;
        store.ReadString(RegStatusWriter::kSection, "TCX1", &text);
        return text;
    }
};
}  // namespace

TEST_F(CancelDialog, EachButtonHasItsOutcome)
{
    // The results overlap: IDOK is 1, so OK and Cancel both end the dialog with 1, and buttons 3
    // and 4 both end it with 2. The outcome code is what tells the two of each pair apart.
    struct Case {
        int id;
        INT_PTR result;
        int outcome;
        char status;   // 0: none written
    } cases[] = {
        {IDOK, IDOK, CancelRegMgr::kNone, 0},
        {IDCANCEL, 1, CancelRegMgr::kCancelled, 0},
        {3, 2, CancelRegMgr::kNever, 'N'},
        {4, 2, CancelRegMgr::kRemind, 'L'},
    };
    for (const Case& c : cases) {
        // The cases share one fixture and TearDown comes after the last of them, so a status
        // written by one case would still be there for the next.
        SHDeleteKeyA(HKEY_CURRENT_USER, kKey);
        CancelRegMgr dialog(2100, store, clock, "TCX1", "Test product", 20160);
        INT_PTR result = 0;
        Pressed p = RunAndPress(dialog, c.id, &result);
        ASSERT_TRUE(p.shown) << c.id;
        EXPECT_TRUE(p.bitmapStaticHidden) << c.id;
        EXPECT_FALSE(p.cancelHidden) << c.id;
        // Its texts stand on the dialog's own colour, not on whatever lay
        // behind the window.
        EXPECT_EQ(GetSysColor(COLOR_3DFACE), p.background) << c.id;
        EXPECT_EQ(c.result, result) << c.id;
        EXPECT_EQ(c.outcome, dialog.OutcomeCode()) << c.id;
        std::string status = Status();
        if (c.status) {
            // One letter, a space and ten digits: 1 + 1 + 10 = 12.
            ASSERT_EQ(12u, status.size()) << c.id << " " << status;   // "N yymmddhhmm"
            EXPECT_EQ(c.status, status[0]) << c.id;
            EXPECT_EQ(' ', status[1]) << c.id;
        } else {
            EXPECT_EQ("", status) << c.id;
        }
    }
}

TEST_F(CancelDialog, RemindLaterStoresTheReminderAndNeverCodeReplacesN)
{
    {
        CancelRegMgr dialog(2100, store, clock, "TCX1", "Test product", 77);
        dialog.SetLanguage("DE");
        dialog.SetReminderText(std::string(300, 'r'));
        INT_PTR result = 0;
        RunAndPress(dialog, 4, &result);
    }
    // Made after the dialog is gone, so what it finds has to come from the store.
    ReminderKeeper keeper(store, clock);
    ASSERT_EQ(1, keeper.Count());
    const ReminderRecord& r = keeper.At(0);
    EXPECT_EQ("TCX1", r.ProductCode());
    EXPECT_EQ("Test product", r.ProductName());
    EXPECT_EQ(fw::ProgramPath(), r.ProgramPath());
    // The dialog takes minutes and the record holds seconds: 77 becomes 4620.
    EXPECT_EQ(77 * 60, r.Interval());
    EXPECT_EQ(r.MadeAt() + 77 * 60, r.DueTime());
    EXPECT_EQ("DE", r.Language());
    // Of the 300 characters handed in, the record keeps the first 128.
    EXPECT_EQ(std::string(128, 'r'), r.CommandText());
    {
        CancelRegMgr dialog(2100, store, clock, "TCX1", "Test product", 77);
        dialog.SetNeverCode('T');
        dialog.SetHideCancel(true);
        INT_PTR result = 0;
        Pressed p = RunAndPress(dialog, 3, &result);
        EXPECT_TRUE(p.cancelHidden);
    }
    // The first dialog left an 'L' under the same product code, so this also shows that the later
    // status replaces the earlier one.
    EXPECT_EQ('T', Status()[0]);
}

TEST_F(CancelDialog, AReminderTheRegistryRefusesKeepsTheUserInTheWizard)
{
    // The registry takes the status but not the reminder records.
    class RefusingStore : public Win32ProfileStore {
    public:
        using Win32ProfileStore::Win32ProfileStore;
        // Strings still go through to the real store. An empty status below therefore means that
        // none was left there, not that it could not be written.
        bool WriteBinary(const std::string&, const std::string&, const std::string&) override { return false; }
    } refusing{kKey};
    // Has to live before Run starts: the message box about the failure holds the dialog until
    // somebody answers it.
    MessageBoxAnswerer answerer;
    CancelRegMgr dialog(2100, refusing, clock, "TCX1", "Test product", 20160);
    INT_PTR result = 0;
    ASSERT_TRUE(RunAndPress(dialog, CancelRegMgr::kRemindButton, &result).shown);
    EXPECT_EQ(IDOK, result);   // the user stays
    EXPECT_EQ(CancelRegMgr::kNone, dialog.OutcomeCode());
    EXPECT_EQ("", Status());   // no "L": no reminder was set
    const auto boxes = answerer.Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("The reminder could not be stored")) << boxes[0].text;
}

TEST_F(CancelDialog, AMissingTemplateEndsAtOnce)
{
    // No template has this id, so no dialog opens and Run can be called without a presser thread.
    CancelRegMgr dialog(4999, store, clock, "TCX1", "Test product", 20160);
    EXPECT_EQ(-1, dialog.Run());
    EXPECT_EQ(CancelRegMgr::kNone, dialog.OutcomeCode());
}
