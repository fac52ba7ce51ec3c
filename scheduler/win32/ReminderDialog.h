#pragma once
#include "Dialog.h"

#include <string>

// Asks about one due reminder, in the language of its template; also the
// closing notice of a repeated test run (template 337). Ends with 1
// (register now, or Enter), 2 (remind me later, or Escape) or 3 (never
// register, where the template has that button).
class ReminderDialog : public fw::Dialog {
public:
    static constexpr int kNoticeTemplate = 337;

    // A reminder on the template of that name.
    explicit ReminderDialog(const std::string& templateName);
    // The closing notice.
    ReminderDialog();
    ~ReminderDialog() override;

    // Runs the dialog modally; -1 when it cannot be created.
    INT_PTR Run(HWND parent);

    // Shown in control 1000.
    std::string productName;
    // The hidden control 1004's text, read back only when the dialog ends
    // with 1; it is never written into the control.
    std::string extraCommand;

protected:
    // save false: the values into the controls; true: back from them.
    virtual void DoDataExchange(bool save);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::string templateName_;
    int templateId_ = 0;
    HFONT font_ = nullptr;
    HICON icon_ = nullptr;
};
