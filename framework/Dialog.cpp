#include "Dialog.h"

namespace fw {

bool Dialog::CreateModeless(const char* templateName, HWND parent)
{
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
    if (hwnd_ && modal_)
        ::EndDialog(hwnd_, result);
}

bool Dialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (Reflect(message, wParam, lParam, result))
        return true;
    if (message == WM_COMMAND) {
        *result = 0;
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    }
    return false;
}

INT_PTR CALLBACK Dialog::DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try {
        Dialog* self;
        if (message == WM_INITDIALOG) {
            self = reinterpret_cast<Dialog*>(lParam);
            self->Bind(hwnd);
            return self->OnInitDialog() ? TRUE : FALSE;
        }
        self = static_cast<Dialog*>(FromHandle(hwnd));
        if (!self)
            return FALSE;
        if (message == WM_NCDESTROY) {
            self->Unbind();
            self->OnNcDestroy();
            return FALSE;
        }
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
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
    } catch (...) {
        return FALSE;
    }
}

}  // namespace fw
