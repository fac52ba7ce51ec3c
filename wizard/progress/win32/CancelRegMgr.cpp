/*
 * Carries out the user's choice about leaving the registration and closes the dialog. Each leaving
 * button records its choice in outcome_, while IDOK leaves it at kNone. The two lasting choices
 * also write a status letter to the store, and a reminder must be stored before its status is
 * written.
 */
#include "CancelRegMgr.h"

#include "ProgramInstaller.h"
#include "RegStatusWriter.h"
#include "Resources.h"
#include "ReminderKeeper.h"
#include "StoreFailureMessage.h"

// The store and clock are kept by reference and must outlive the dialog; the model name is cut to
// 255 characters.
CancelRegMgr::CancelRegMgr(int templateId, ProfileStore& store, WallClock& clock, const std::string& productName,
                           const std::string& modelName, long minutes, HWND parent)
    : BetterDialog(templateId, parent), productName_(productName), modelName_(modelName.substr(0, 255)),
      minutes_(minutes), store_(store), clock_(clock)
{
}

CancelRegMgr::~CancelRegMgr() = default;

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
        EndDialog(kResultLeave);
        return true;
    case kNeverButton:
        Never();
        outcome_ = kNever;
        EndDialog(kResultLeaveAfterChoice);
        return true;
    case kRemindButton:
        // A reminder that could not be stored is no reason to leave: the
        // user is told and stays with the registration.
        if (!RemindLater()) {
            ShowStoreFailure(Handle(), StoreFailure::Reminder);
            EndDialog(IDOK);
            return true;
        }
        outcome_ = kRemind;
        EndDialog(kResultLeaveAfterChoice);
        return true;
    default:
        return false;
    }
}

void CancelRegMgr::Never()
{
    // Without a code from SetNeverCode the letter is 'N'.
    RegStatusWriter(store_, clock_, productName_).WriteStatus(neverCode_ ? neverCode_ : 'N');
}

bool CancelRegMgr::RemindLater()
{
    {
        // The status 'L' is written only after this succeeds, so it does not claim a reminder that
        // was never stored.
        ReminderKeeper keeper(store_, clock_);
        if (!keeper.AddReminder(productName_, modelName_, fw::ProgramPath(), minutes_, language_, reminderText_))
            return false;
    }
    // A failed installation leaves the reminder stored: the user chose it.
    if (installer_)
        installer_->InstallScheduler("Formwell Scheduler.exe");
    RegStatusWriter(store_, clock_, productName_).WriteStatus('L');
    return true;
}
