#include "SchedulerApp.h"

#include "ReminderCheck.h"
#include "ReminderDialog.h"
#include "ReminderPrompt.h"
#include "SchedulerPasses.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

bool SchedulerApp::InitInstance()
{
    // The dialogs take the three-dimensional look from their templates
    // (DS_3DLOOK); the common controls library is not loaded, which keeps
    // the start at logon short.
    SetRegistryKey(kRegistryKey);
    SetTitle(kProfileName);

    Win32ProfileStore store(ProfileKeyPath());
    Win32WallClock clock;
    SchedulerPasses passes;
    passes.check = [&] {
        ReminderCheck check(
            store, clock,
            [](ReminderRecord& record, std::string& extra) { return ShowReminder(nullptr, record, extra); },
            StartWizardProcess);
        return check.TestValues();
    };
    passes.beep = [] { MessageBeep(0); };
    passes.sleep = [](unsigned long milliseconds) { Sleep(milliseconds); };
    if (passes.Run() > 1) {
        MessageBeep(0);
        ReminderDialog notice;
        notice.productName = "Reminder Scheduler is quitting";
        SetMainWindow(&notice);
        notice.Run(nullptr);
        SetMainWindow(nullptr);
    }
    // No message loop: the program ends here.
    return false;
}
