/*
 * Runs the dialog that shows a call's progress and lets the user cancel it. Waiting code calls
 * KeepAlive repeatedly; it advances the icon, pumps the thread's messages and tells whether
 * cancel_ is set. Proc sets cancel_ when Cancel is pressed and finds its object through the
 * dialog's DWLP_USER slot. Write paces its texts by calling KeepAlive itself, so a dispatched
 * message can enter it again.
 */
#include "ModemStatusWindow.h"

#include "StringTableMgr.h"

#include <string>

ModemStatusWindow::ModemStatusWindow(HWND parent, int templateId, int delayTenths)
    : parent_(parent), delay_(delayTenths)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    window_ = CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), parent, Proc, reinterpret_cast<LPARAM>(this));
    // A template that cannot be created falls back to dialog 2011. If that fails too, window_
    // stays null, and the methods that use it test for that.
    if (!window_ && templateId != 2011)
        window_ = CreateDialogParamA(instance, MAKEINTRESOURCEA(2011), parent, Proc, reinterpret_cast<LPARAM>(this));
    if (window_) {
        SetDlgItemTextA(window_, IDCANCEL, GetTableString("Cancel", 2, "STAT").c_str());
        ShowWindow(window_, SW_SHOW);
    }
    // EnableWindow returns zero when the window was enabled before. Only then does the destructor
    // enable the parent again, so a parent that was already disabled stays so.
    if (parent_)
        parentWasEnabled_ = EnableWindow(parent_, FALSE) == 0;
}

ModemStatusWindow::~ModemStatusWindow()
{
    // The parent is enabled before the dialog goes; otherwise Windows would pass activation to
    // some other window.
    if (parent_ && parentWasEnabled_)
        EnableWindow(parent_, TRUE);
    if (window_) {
        // With the slot cleared, messages sent during DestroyWindow no longer reach this object.
        SetWindowLongPtrA(window_, DWLP_USER, 0);
        DestroyWindow(window_);
    }
    if (parent_) {
        SetForegroundWindow(parent_);
        SetActiveWindow(parent_);
    }
}

INT_PTR CALLBACK ModemStatusWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(window, DWLP_USER, lParam);
            return TRUE;
        }
        auto* self = reinterpret_cast<ModemStatusWindow*>(GetWindowLongPtrA(window, DWLP_USER));
        // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG has filled the slot.
        if (!self)
            return FALSE;
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            SetDlgItemTextA(window, kTextControl, GetTableString("Cancelled", 1, "STAT").c_str());
            self->cancel_ = 1;
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
            return TRUE;   // Enter does nothing while the call runs
        if (message == WM_NCDESTROY)
            SetWindowLongPtrA(window, DWLP_USER, 0);
    } catch (...) {
    }
    return FALSE;
}

void ModemStatusWindow::ShowIcon(int icon)
{
    if (!window_ || icon == 0)
        return;
    HICON h = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(icon));
    HWND control = GetDlgItem(window_, kIconControl);
    if (h && control) {
        SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(h), 0);
        UpdateWindow(control);
    }
}

void ModemStatusWindow::StartIconCycle(int first, int last)
{
    firstIcon_ = first;
    lastIcon_ = last;
    currentIcon_ = first;
    lastChange_ = GetTickCount();
    ShowIcon(first);
}

void ModemStatusWindow::StopIconCycle(int icon)
{
    firstIcon_ = lastIcon_ = 0;
    if (icon)
        ShowIcon(icon);
}

void ModemStatusWindow::Animate()
{
    // The unsigned subtraction gives the right elapsed time even when the tick count wraps. Icons
    // 5 to 7 show as 5, 6, 7, 5, each for at least two seconds.
    if (firstIcon_ == 0 || GetTickCount() - lastChange_ < 2000)
        return;
    if (++currentIcon_ > lastIcon_)
        currentIcon_ = firstIcon_;
    ShowIcon(currentIcon_);
    lastChange_ = GetTickCount();
}

void ModemStatusWindow::Hide()
{
    if (window_)
        ShowWindow(window_, SW_HIDE);
}

void ModemStatusWindow::Write(const char* text, std::size_t length, bool)
{
    pending_.assign(text, length);
    // A message that arrives while an earlier one waits out its time (the
    // wait keeps the window alive, and line events come in through it) is
    // the one shown when the wait ends: the line shows the latest news.
    if (pacing_)
        return;
    // With delay_ 15 the previous text stays for 1500 ms. A zero lastWrite_ means nothing was
    // written yet, so the first text appears at once; a real tick of zero is therefore stored as
    // 1.
    if (delay_ > 0 && lastWrite_ != 0) {
        pacing_ = true;
        while (GetTickCount() - lastWrite_ < static_cast<DWORD>(delay_) * 100) {
            KeepAlive();
            Sleep(10);
        }
        pacing_ = false;
    }
    if (window_)
        SetDlgItemTextA(window_, kTextControl, pending_.c_str());
    shown_ = pending_;
    lastWrite_ = GetTickCount();
    if (lastWrite_ == 0)
        lastWrite_ = 1;
}

bool ModemStatusWindow::KeepAlive()
{
    Animate();
    if (cancel_)
        return true;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has taken WM_QUIT off the queue, so it is posted again for the outer
            // message loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (window_ && IsDialogMessageA(window_, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return cancel_ != 0;
}
