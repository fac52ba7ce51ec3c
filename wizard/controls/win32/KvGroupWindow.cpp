/*
 * Keeps one member of the group chosen and reports each new choice upward. A click or SetValue
 * leads to OnEvent, which moves selected_, clears the former member and raises the group's own
 * event. The value and focus methods then work through selected_ and have a fallback while it is
 * null.
 */
#include "KvGroupWindow.h"

#include "KvStateButton.h"

#include <algorithm>

bool MemberTurnedOn(KvWind* source, long argument)
{
    // An argument equal to StateArgument is an address, so a box just cleared passes a non-zero
    // number although its state is 0; reading the state gives the right answer.
    if (auto* button = dynamic_cast<KvStateButton*>(source))
        if (argument == button->StateArgument())
            return button->GetState() != 0;
    return argument != 0;
}

KvGroupWindow::KvGroupWindow(KvInStream& in, KvWind* parent) : KvBasicGroup(in, parent, true) {}

KvGroupWindow::KvGroupWindow(const ElementLine& line, KvWind* parent) : KvBasicGroup(line, parent) {}

void KvGroupWindow::SetValue(const char* text)
{
    if (!text)
        return;
    KvWind* found = FindByText(text);
    auto* member = dynamic_cast<KvControl*>(found);
    if (!member || found == this || found == selected_)
        return;
    if (auto* previous = dynamic_cast<KvControl*>(selected_))
        previous->SetState(0);
    // The member's event makes it the selection and tells the page.
    member->SetState(1);
}

char* KvGroupWindow::GetValue(char* buffer, int size)
{
    if (selected_)
        return selected_->GetValue(buffer, size);
    return KvBasicGroup::GetValue(buffer, size);
}

char* KvGroupWindow::GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize)
{
    if (selected_)
        return selected_->GetValueAndAlt(buffer, size, altBuffer, altSize);
    return KvBasicGroup::GetValueAndAlt(buffer, size, altBuffer, altSize);
}

long KvGroupWindow::OnEvent(KvWind* source, int code, long argument)
{
    if (code == kEventStateChanged) {
        bool member = std::find(children_.begin(), children_.end(), source) != children_.end();
        if (member && source != selected_ && MemberTurnedOn(source, argument)) {
            KvWind* previous = selected_;
            // The selection moves before the old member is cleared, so an event raised by the
            // clearing already finds the new choice in place.
            selected_ = source;
            if (auto* p = dynamic_cast<KvControl*>(previous))
                p->SetState(0);
            SendEvent(kEventGroupSelection, reinterpret_cast<long>(source));
        }
        // State changes end here, even from a source that is not a member.
        return 0;
    }
    if (PassTab(code))
        return 0;
    return KvBasicGroup::OnEvent(source, code, argument);
}

void KvGroupWindow::EndGroup()
{
    PreselectFirst();
}

bool KvGroupWindow::OnGroupFocus()
{
    if (selected_ && selected_->Hwnd()) {
        SetFocus(selected_->Hwnd());
        return true;
    }
    FocusBeside(false);
    return true;
}
