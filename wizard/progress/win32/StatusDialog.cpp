#include "StatusDialog.h"

#include "DialogStaticDisplayer.h"
#include "StringTableMgr.h"

StatusDialog::StatusDialog(int templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

StatusDialog::~StatusDialog()
{
    // Enabled before the dialog's window goes, since Windows does not activate a disabled owner
    // and would bring another window to the front.
    if (parent_ && IsWindow(parent_))
        EnableWindow(parent_, TRUE);
    displayer_.reset();
    if (Handle())
        DestroyWindow(Handle());
}

bool StatusDialog::Create()
{
    if (!CreateModeless(MAKEINTRESOURCEA(templateId_), parent_))
        return false;
    SetDlgItemTextA(Handle(), IDCANCEL, GetTableString("Cancel", 2, "STAT").c_str());
    return true;
}

bool StatusDialog::OnInitDialog()
{
    return true;
}

DialogStaticDisplayer* StatusDialog::AttachDisplayer(int controlId)
{
    if (controlId == 0)
        return nullptr;
    // A second call destroys the earlier displayer, so pointers handed out before it are no longer
    // valid.
    displayer_ = std::make_unique<DialogStaticDisplayer>(Handle(), controlId);
    return displayer_.get();
}

bool StatusDialog::SetDlgIcon(HWND window, int controlId, int iconId)
{
    HWND control = window ? GetDlgItem(window, controlId) : nullptr;
    if (!control)
        return false;
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconId));
    if (!icon)
        return false;
    SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    InvalidateRect(control, nullptr, TRUE);
    // Paints at once instead of waiting for the next paint message, which may be late while a
    // delivery is busy.
    UpdateWindow(control);
    return true;
}

void StatusDialog::StartIconCycle(int iconControl, int firstIcon, int lastIcon)
{
    iconControl_ = static_cast<std::int16_t>(iconControl);
    firstIcon_ = static_cast<std::int16_t>(firstIcon);
    lastIcon_ = static_cast<std::int16_t>(lastIcon);
    cur_ = firstIcon_;
    SetDlgIcon(Handle(), iconControl_, cur_);
    lastChange_ = std::time(nullptr);
}

void StatusDialog::StopIconCycle(int icon)
{
    // A first icon of 0 is the mark Animate tests for a stopped cycle. The control's id is kept,
    // so the final icon lands in the same place.
    firstIcon_ = 0;
    lastIcon_ = 0;
    if (icon)
        SetDlgIcon(Handle(), iconControl_, icon);
}

void StatusDialog::Animate()
{
    if (firstIcon_ == 0)
        return;
    const std::time_t now = std::time(nullptr);
    // Whole seconds are compared: after a change at 100, a call at 101 returns and one at 102
    // changes the icon.
    if (lastChange_ + 1 >= now)
        return;
    // With icons 2019 to 2020, the step from 2020 gives 2021, which is past the last and wraps to
    // 2019.
    if (++cur_ > lastIcon_)
        cur_ = firstIcon_;
    SetDlgIcon(Handle(), iconControl_, cur_);
    lastChange_ = now;
}

void StatusDialog::AnimateHook(fw::Window* window)
{
    // A null window or one of another class fails the cast and is left alone.
    if (StatusDialog* dialog = dynamic_cast<StatusDialog*>(window))
        dialog->Animate();
}

bool StatusDialog::OnCommand(int id, int, HWND)
{
    if (id == IDCANCEL) {
        // The flag first: the message's pacing wait then ends at once
        // instead of holding the Cancel back.
        if (cancelFlag_)
            *cancelFlag_ = 1;
        if (displayer_)
            displayer_->DisplayText(GetTableString("Cancelled", 1, "STAT").c_str(), true);
        return true;
    }
    // Enter must not end a dialog that a delivery still holds.
    return id == IDOK;
}

bool StatusDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // One brush for the program's life; the texts stand on the same gray.
        static HBRUSH gray = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(128, 128, 128));
        *result = reinterpret_cast<LRESULT>(gray);
        return true;
    }
    default:
        return fw::Dialog::DialogProc(message, wParam, lParam, result);
    }
}
