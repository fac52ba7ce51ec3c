#include "LicenceDialog.h"

#include "LauncherResources.h"

namespace {
constexpr INT_PTR kAccepted = 1;
constexpr INT_PTR kDeclined = 2;

INT_PTR CALLBACK LicenceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, IDC_LICENCE_TEXT, WM_SETTEXT, 0, lParam);
        // Focus on the text without the dialog manager selecting all of it.
        SetFocus(GetDlgItem(dialog, IDC_LICENCE_TEXT));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_ACCEPT) {
            EndDialog(dialog, kAccepted);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_DECLINE) {
            EndDialog(dialog, kDeclined);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
}  // namespace

bool ShowLicenceDialog(HINSTANCE instance, HWND owner, const std::string& text)
{
    return DialogBoxParamA(instance, "IDD_DIALOG2", owner, LicenceDialogProc,
                           reinterpret_cast<LPARAM>(text.c_str())) == kAccepted;
}
