#pragma once
#include "Dialog.h"

#include <functional>
#include <memory>
#include <vector>

// A modal dialog whose static texts are transparent, whose
// "BMP_" statics become pictures, and which can come to the front, show
// in the task bar and carry an icon.
class BetterDialog : public fw::Dialog {
public:
    BetterDialog(int templateId, HWND parent);
    ~BetterDialog() override;

    virtual void SetBringToFront(bool on) { bringToFront_ = on; }
    virtual void SetAppWindow(bool on) { appWindow_ = on; }
    virtual void SetDialogIcon(HICON icon) { icon_ = icon; }
    virtual void ReplaceBitmapStatics();

    INT_PTR Run() { return DoModal(MAKEINTRESOURCEA(templateId_), parent_); }
    int TemplateId() const { return templateId_; }

    // Makes the window that shows a bitmap resource in place of a "BMP_"
    // static; the picture elements install it. Null leaves the static hidden.
    using BitmapWindowFactory = std::function<std::unique_ptr<fw::Window>(HWND dialog, const char* bitmap,
                                                                          const RECT& rect, HWND after)>;
    static void SetBitmapWindowFactory(BitmapWindowFactory factory);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int templateId_;
    HWND parent_;
    bool bringToFront_ = false;
    bool appWindow_ = false;
    HICON icon_ = nullptr;
    std::vector<std::unique_ptr<fw::Window>> bitmaps_;
};
