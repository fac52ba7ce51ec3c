/*
 * Shows a licence text in a modal dialog and reduces the clicked button to a bool. The dialog ends
 * itself with one of two result codes, which ShowLicenceDialog compares after DoModal returns.
 */
#include "LicenceDialog.h"

#include "Dialog.h"
#include "LauncherResources.h"

namespace {
constexpr INT_PTR kAccepted = 1;
constexpr INT_PTR kDeclined = 2;

class LicenceDialog : public fw::Dialog {
public:
    explicit LicenceDialog(const std::string& text) : text_(text) {}

protected:
    bool OnInitDialog() override
    {
        SetDlgItemTextA(Handle(), IDC_LICENCE_TEXT, text_.c_str());
        // Focus on the text without the dialog manager selecting all of it.
        SetFocus(GetDlgItem(Handle(), IDC_LICENCE_TEXT));
        return false;
    }
    bool OnCommand(int id, int, HWND) override
    {
        if (id == IDC_ACCEPT)
            EndDialog(kAccepted);
        else if (id == IDC_DECLINE)
            EndDialog(kDeclined);
        else
            return false;
        return true;
    }

private:
    // Held by reference, so the string must outlive the dialog. It does, because ShowLicenceDialog
    // returns only after DoModal.
    const std::string& text_;
};
}  // namespace

bool ShowLicenceDialog(HWND owner, const std::string& text)
{
    LicenceDialog dialog(text);
    // Any result other than kAccepted counts as a refusal.
    return dialog.DoModal("IDD_DIALOG2", owner) == kAccepted;
}
