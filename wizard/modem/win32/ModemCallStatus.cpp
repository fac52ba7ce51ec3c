#include "ModemCallStatus.h"

#include "DialogStaticDisplayer.h"
#include "IdleHook.h"
#include "StatusDialog.h"

void ModemCallStatus::ShowIcon(int icon)
{
    if (icon)
        StatusDialog::SetDlgIcon(dialog_.Handle(), kIconControl, icon);
}

void ModemCallStatus::StartIconCycle(int first, int last)
{
    dialog_.StartIconCycle(kIconControl, first, last);
}

void ModemCallStatus::StopIconCycle(int icon)
{
    dialog_.StopIconCycle(0);
    ShowIcon(icon);
}

void ModemCallStatus::Hide()
{
    if (dialog_.Handle())
        ShowWindow(dialog_.Handle(), SW_HIDE);
}

bool ModemCallStatus::Cancelled()
{
    return gCancelFlag != 0;
}

void ModemCallStatus::Write(const char* text, std::size_t length, bool newline)
{
    pending_.assign(text, length);
    pendingNewline_ = newline;
    // The pacing wait keeps the windows answering, and the line's events
    // come in through it with news of their own: a message written during
    // the wait replaces the one waiting, so the line shows the latest.
    if (pacing_)
        return;
    pacing_ = true;
    line_.WaitForPace();
    pacing_ = false;
    line_.DisplayBytes(pending_, pendingNewline_);
}

bool ModemCallStatus::KeepAlive()
{
    return YieldToUI(nullptr);
}
