#pragma once
#include "Window.h"

namespace fw {

// A dialog from a template, modal or modeless. The object is bound when
// WM_INITDIALOG arrives and unbound at WM_NCDESTROY. The typed handlers of
// Window serve here too; one that calls Default() leaves the message to
// the dialog manager.
class Dialog : public Window {
public:
    // Template by name, or by number through MAKEINTRESOURCE.
    bool CreateModeless(const char* templateName, HWND parent);
    INT_PTR DoModal(const char* templateName, HWND parent);
    void EndDialog(INT_PTR result);
    bool IsModal() const { return modal_; }

    static INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    virtual bool OnInitDialog() { return true; }
    // Every message first; true with *result set when handled here. The
    // default gives reflected notifications to the child object and the
    // rest to the typed handlers.
    virtual bool DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    LRESULT Default() override;

private:
    bool modal_ = false;
};

}  // namespace fw
