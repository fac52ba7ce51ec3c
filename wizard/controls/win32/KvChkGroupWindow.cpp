#include "KvChkGroupWindow.h"

#include "KvControl.h"

KvChkGroupWindow::KvChkGroupWindow(KvInStream& in, KvWind* parent) : KvBasicGroup(in, parent, false)
{
    extra_ = in.ReadNumber();
    maximum_ = in.ReadNumber();
}

long KvChkGroupWindow::OnEvent(KvWind* source, int code, long argument)
{
    if (code == kEventStateChanged) {
        int on = 0;
        for (KvWind* c : children_)
            if (auto* member = dynamic_cast<KvControl*>(c))
                on += member->GetState() != 0 ? 1 : 0;
        auto* raiser = dynamic_cast<KvControl*>(source);
        if (on > maximum_ && raiser) {
            MessageBeep(MB_ICONASTERISK);
            // Cleared again without a word to anyone.
            raiser->SuppressEvents(true);
            raiser->SetState(0);
            raiser->SuppressEvents(false);
        }
        return 0;
    }
    if (PassTab(code))
        return 0;
    return KvBasicGroup::OnEvent(source, code, argument);
}

void KvChkGroupWindow::EndGroup()
{
    PreselectFirst();
}

bool KvChkGroupWindow::OnGroupFocus()
{
    FocusBeside(false);
    return true;
}
