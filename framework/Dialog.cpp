/*
 * Connects dialog boxes built from templates to C++ objects. Both creators pass the object as the
 * init parameter; DialogProcedure binds it at WM_INITDIALOG, finds it again by handle for later
 * messages, and hands those to DialogProc. A FrameScope surrounds each handler call, and through
 * that frame Default reports that the dialog manager should act.
 */
#include "Dialog.h"

#include "Trace.h"

namespace fw {

bool Dialog::CreateModeless(const char* templateName, HWND parent)
{
    // Set before creation, because OnInitDialog already runs inside the create call and may ask
    // for the mode.
    modal_ = false;
    HWND h = CreateDialogParamA(GetModuleHandleA(nullptr), templateName, parent, DialogProcedure,
                                reinterpret_cast<LPARAM>(this));
    return h != nullptr;
}

INT_PTR Dialog::DoModal(const char* templateName, HWND parent)
{
    modal_ = true;
    INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), templateName, parent, DialogProcedure,
                                reinterpret_cast<LPARAM>(this));
    modal_ = false;
    return r;
}

void Dialog::EndDialog(INT_PTR result)
{
    // A modeless dialog ignores this call; ::EndDialog is meant for modal ones.
    if (hwnd_ && modal_)
        ::EndDialog(hwnd_, result);
}

LRESULT Dialog::Default()
{
    if (Frame* f = CurrentFrame())
        f->defaulted = true;
    return 0;
}

bool Dialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (Reflect(message, wParam, lParam, result))
        return true;
    const Frame* f = CurrentFrame();
    if (!Crack(message, wParam, lParam, result))
        return false;
    // Crack may have found a handler that then called Default; the message must still count as
    // unhandled, or the dialog manager would skip its own work.
    return !(f && f->defaulted);
}

INT_PTR CALLBACK Dialog::DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try {
        Dialog* self;
        if (message == WM_INITDIALOG) {
            self = reinterpret_cast<Dialog*>(lParam);
            self->Bind(hwnd);
            FrameScope scope(*self, message, wParam, lParam);
            return self->OnInitDialog() ? TRUE : FALSE;
        }
        // Messages such as WM_SETFONT come before WM_INITDIALOG, when no object is bound yet; they
        // get FALSE.
        self = static_cast<Dialog*>(FromHandle(hwnd));
        if (!self)
            return FALSE;
        // The object is not touched after OnNcDestroy returns.
        if (message == WM_NCDESTROY) {
            self->Unbind();
            self->OnNcDestroy();
            return FALSE;
        }
        FrameScope scope(*self, message, wParam, lParam);
        LRESULT result = 0;
        if (!self->DialogProc(message, wParam, lParam, &result))
            return FALSE;
        switch (message) {
        // These answer through the procedure's own return value.
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM:
        case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON: case WM_INITDIALOG:
            return static_cast<INT_PTR>(result);
        default:
            // For other messages the return value only says "handled"; the sender gets its answer
            // from DWLP_MSGRESULT.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
    } catch (...) {
        TraceCaughtException("fw::Dialog", message);
        // The dialog manager's own handling.
        return FALSE;
    }
}

}  // namespace fw
