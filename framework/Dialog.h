#pragma once
#include "Window.h"

namespace fw {

// A dialog from a template, modal or modeless. The object is bound when
// WM_INITDIALOG arrives and unbound at WM_NCDESTROY.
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
    // A command from a control or an accelerator; true when handled.
    virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    // Every message first; true with *result set when handled here.
    virtual bool DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

private:
    bool modal_ = false;
};

}  // namespace fw
