#pragma once
#include "Dialog.h"
#include "KvWind.h"

class PendingElements;

// The dialog-based container of page elements: a modeless child dialog
// made from the template "BASEPAGE".
class KvBasicDialog : public fw::Dialog, public KvWind {
public:
    // Reads tag, rectangle and the unused number from the page line.
    KvBasicDialog(KvInStream& in, KvWind* parent, HWND parentWindow);
    ~KvBasicDialog() override;

    void SetDefaultButton(KvWind* button);
    void Activate();
    KvWind* DefaultButton() const { return Complete() ? defaultButton_ : nullptr; }
    // Offers keyboard messages to the dialog manager of this page.
    bool PreTranslate(MSG* msg);

    // A page whose element lines wait in pending: before anything looks
    // into it or shows it, every waiting page is built, in order. While
    // they are being built it is not there yet for the lines before it.
    void AwaitBuild(PendingElements* pending);
    // Its first line is being built.
    void BuildBegins() { awaiting_ = false; }
    bool AwaitingBuild() const { return awaiting_; }

    KvWind* FindByTag(const char* tag) override;
    KvWind* FindByText(const char* text) override;
    const ChildList& GetChildren() const override;
    int CountChildren() const override;
    bool Show(bool show) override;

protected:
    // Commands from the elements do not end the page.
    bool OnCommand(int id, int code, HWND control) override;

    KvWind* defaultButton_ = nullptr;

private:
    // False while this page is not built yet, at a point of the building
    // that comes before its line.
    bool Complete() const;

    PendingElements* pending_ = nullptr;
    bool awaiting_ = false;
};
