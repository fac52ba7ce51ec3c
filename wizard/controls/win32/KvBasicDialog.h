#pragma once
#include "Dialog.h"
#include "KvWind.h"

// The dialog-based container of page elements: a modeless child dialog
// made from the template "BASEPAGE".
class KvBasicDialog : public fw::Dialog, public KvWind {
public:
    // Reads tag, rectangle and the unused number from the page line.
    KvBasicDialog(KvInStream& in, KvWind* parent, HWND parentWindow);
    ~KvBasicDialog() override;

    void SetDefaultButton(KvWind* button);
    void Activate();
    KvWind* DefaultButton() const { return defaultButton_; }
    // Offers keyboard messages to the dialog manager of this page.
    bool PreTranslate(MSG* msg);


protected:
    // Commands from the elements do not end the page.
    bool OnCommand(int id, int code, HWND control) override;

    KvWind* defaultButton_ = nullptr;
};
