/*
 * Keeps the number of members that are on within the limit read from the line. Members report a
 * state change through OnEvent, which counts them and turns the one that raised the event off
 * again if there are too many. Tab events and focus on the group window itself are passed on
 * beyond the group.
 */
#include "KvChkGroupWindow.h"

#include "KvControl.h"

KvChkGroupWindow::KvChkGroupWindow(KvInStream& in, KvWind* parent) : KvChkGroupWindow(ReadLine(in), parent) {}

ElementLine KvChkGroupWindow::ReadLine(KvInStream& in)
{
    ElementLine line = KvBasicWindow::ReadLine(in);
    line.flags = static_cast<unsigned>(in.ReadNumber());
    line.extra = in.ReadNumber();
    line.maximum = in.ReadNumber();
    return line;
}

KvChkGroupWindow::KvChkGroupWindow(const ElementLine& line, KvWind* parent) : KvBasicGroup(line, parent)
{
    extra_ = line.extra;
    maximum_ = line.maximum;
}

long KvChkGroupWindow::OnEvent(KvWind* source, int code, long argument)
{
    if (code == kEventStateChanged) {
        int on = 0;
        // Children that are not a KvControl have no state and are not counted.
        for (KvWind* c : children_)
            if (auto* member = dynamic_cast<KvControl*>(c))
                on += member->GetState() != 0 ? 1 : 0;
        auto* raiser = dynamic_cast<KvControl*>(source);
        // With a maximum of 2, a count of 3 clears the raiser; the other members keep their state.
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
