/*
 * Runs a script page as a modeless dialog whose elements may still be waiting in a queue. Lookups,
 * counting and showing go through Complete, which builds the waiting elements first, so callers
 * need not know about the delay. AwaitBuild switches this on, and the queue must stay alive as
 * long as the page refers to it.
 */
#include "KvBasicDialog.h"

#include "PendingElements.h"

KvBasicDialog::KvBasicDialog(KvInStream& in, KvWind* parent, HWND parentWindow) : KvWind(parent)
{
    ReadTag(in);
    KRect r = in.ReadRect();
    // Read only to move the stream past this number; the value is not used.
    in.ReadNumber();
    CreateModeless("BASEPAGE", parentWindow);
    SetWindow(this);
    SetRect(r);
    if (HWND h = Handle())
        SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) & ~WS_BORDER);
}

KvBasicDialog::~KvBasicDialog()
{
    // What waits would be built into pages that are going.
    if (awaiting_ && pending_)
        pending_->Clear();
    // Children go while the page's window still stands.
    eventsSuppressed_ = 1;
    children_.DestroyAll();
}

void KvBasicDialog::SetDefaultButton(KvWind* button)
{
    // DM_SETDEFID names a button by its id alone, so one with id 0 is not accepted.
    if (!button || button->GetControlId() == 0)
        return;
    defaultButton_ = button;
    if (HWND h = Handle())
        SendMessageA(h, DM_SETDEFID, button->GetControlId(), 0);
}

void KvBasicDialog::Activate()
{
    HWND h = Handle();
    if (!h)
        return;
    if (defaultButton_ && defaultButton_->GetControlId() != 0) {
        SendMessageA(h, DM_SETDEFID, defaultButton_->GetControlId(), 0);
        // The buttons of a page share one id, so the dialog manager may mark
        // another; the default one shows its heavier frame itself.
        if (HWND b = defaultButton_->Hwnd())
            SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    // With no control given, this finds the page's first tab stop; if there is none, the focus
    // stays where it is.
    if (HWND first = GetNextDlgTabItem(h, nullptr, FALSE))
        SetFocus(first);
}

bool KvBasicDialog::PreTranslate(MSG* msg)
{
    HWND h = Handle();
    if (!h || !IsWindowVisible(h))
        return false;
    if (msg->hwnd != h && !IsChild(h, msg->hwnd))
        return false;
    // True means the message has already been handled, so the caller must not translate or
    // dispatch it again.
    return IsDialogMessageA(h, msg) != FALSE;
}

bool KvBasicDialog::OnCommand(int, int, HWND)
{
    // Every command counts as handled, including the IDOK and IDCANCEL that the dialog manager
    // sends for Enter and Esc.
    return true;
}

void KvBasicDialog::AwaitBuild(PendingElements* pending)
{
    pending_ = pending;
    awaiting_ = pending != nullptr;
}

bool KvBasicDialog::Complete() const
{
    if (!awaiting_)
        return true;
    // An element being built may look up others on the page; false keeps that from starting the
    // queue again inside itself. Lookups then give null and the count 0, while GetChildren returns
    // what stands so far.
    if (pending_->Building())
        return false;
    pending_->CompleteAll();
    return true;
}

KvWind* KvBasicDialog::FindByTag(const char* tag)
{
    return Complete() ? KvWind::FindByTag(tag) : nullptr;
}

KvWind* KvBasicDialog::FindByText(const char* text)
{
    return Complete() ? KvWind::FindByText(text) : nullptr;
}

const ChildList& KvBasicDialog::GetChildren() const
{
    Complete();
    return KvWind::GetChildren();
}

int KvBasicDialog::CountChildren() const
{
    return Complete() ? KvWind::CountChildren() : 0;
}

bool KvBasicDialog::Show(bool show)
{
    if (show)
        Complete();
    return KvWind::Show(show);
}
