#include "CancelRegMgr.h"

#include "RegStatusWriter.h"
#include "Resources.h"
#include "ReminderKeeper.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

namespace {
CancelRegMgr::SchedulerInstaller gInstaller = nullptr;
}  // namespace

CancelRegMgr::CancelRegMgr(int templateId, const std::string& productName, const std::string& modelName,
                           long minutes, HWND parent)
    : BetterDialog(templateId, parent), productName_(productName), modelName_(modelName.substr(0, 255)),
      minutes_(minutes)
{
}

CancelRegMgr::~CancelRegMgr() = default;

void CancelRegMgr::SetSchedulerInstaller(SchedulerInstaller installer)
{
    gInstaller = installer;
}

bool CancelRegMgr::OnInitDialog()
{
    BetterDialog::OnInitDialog();
    if (hideCancel_)
        if (HWND cancel = GetDlgItem(Handle(), IDCANCEL))
            ShowWindow(cancel, SW_HIDE);
    return true;
}

bool CancelRegMgr::OnCommand(int id, int, HWND)
{
    switch (id) {
    case IDOK:
        EndDialog(IDOK);
        return true;
    case IDCANCEL:
        outcome_ = kCancelled;
        EndDialog(1);
        return true;
    case 3:
        Never();
        outcome_ = kNever;
        EndDialog(2);
        return true;
    case 4:
        RemindLater();
        outcome_ = kRemind;
        EndDialog(2);
        return true;
    default:
        return false;
    }
}

void CancelRegMgr::Never()
{
    Win32ProfileStore profile;
    Win32WallClock wallClock;
    ProfileStore& store = store_ ? *store_ : profile;
    WallClock& clock = clock_ ? *clock_ : wallClock;
    RegStatusWriter(store, clock, productName_).WriteStatus(neverCode_ ? neverCode_ : 'N');
}

void CancelRegMgr::RemindLater()
{
    Win32ProfileStore profile;
    Win32WallClock wallClock;
    ProfileStore& store = store_ ? *store_ : profile;
    WallClock& clock = clock_ ? *clock_ : wallClock;
    {
        ReminderKeeper keeper(store, clock);
        keeper.AddReminder(productName_, modelName_, fw::ProgramPath(), minutes_, language_, reminderText_);
    }
    if (gInstaller)
        gInstaller("Formwell Scheduler.exe");
    RegStatusWriter(store, clock, productName_).WriteStatus('L');
}
