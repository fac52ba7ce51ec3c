// The wizard's links to delivery, the data file, reminders and the
// installer. Each is one operation here so that the subsystem behind it
// plugs in without touching the command handling.
#include "RegWind.h"

bool RegWind::SendRegistration()
{
    // No delivery method is built into this program yet: nothing is sent,
    // and the attempt reports failure rather than a success it did not have.
    lastStatus_ = 0;
    return false;
}

void RegWind::MarkRegistered() {}

void RegWind::RemindLater() {}

void RegWind::ScheduleSelfRemoval() {}

void RegWind::LoadRecord() {}

void RegWind::SaveRecord() {}

void RegWind::FindProductRecord()
{
    productMatch_ = false;
}

bool RegWind::ConfirmCancel(bool /*hideRemind*/)
{
    // Until the cancel dialog asks, a cancel ends the wizard.
    return true;
}
