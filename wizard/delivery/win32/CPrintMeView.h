#pragma once
#include "FormPrinter.h"
#include "PrintLayout.h"
#include "Window.h"

#include <memory>
#include <string>
#include <vector>

class CDibWnd;
class CPrintMeDoc;
class FieldList;

namespace fw {
class PrintJob;
}

// The hidden view that prints the registration record as a fax form or a
// self-mailer. It lives from start-up to exit inside the hidden frame;
// the dispatch reaches it only through Live().
class CPrintMeView : public fw::Window, public FormPrinter {
public:
    // The frame's commands the view answers.
    static constexpr int kFilePrint = 40001;
    static constexpr int kFilePrintDirect = 40002;
    static constexpr int kFilePrintPreview = 40003;

    explicit CPrintMeView(CPrintMeDoc* document);
    ~CPrintMeView() override;

    // The live view of this process, or null.
    static CPrintMeView* Live();

    // Makes the view, never shown, as a child of the frame.
    bool Create(HWND frame);

    // kind 1: the self-mailer, 0: the fax form. Shows the Print dialog and
    // prints; false when the dialog was cancelled or nothing could be
    // printed.
    bool PrintForm(int kind) override;
    // The record to print; not owned; null clears it.
    void SetFieldList(FieldList* list) override;
    // The self-mailer's address, postage box, fold marks and tape labels.
    virtual void DrawMailer(HDC dc);

    // The window style before creation.
    virtual void PreCreateWindow(DWORD& style);
    virtual void OnPrepareDC(HDC dc);
    // Draws the page being printed (the first one outside printing).
    virtual void OnDraw(HDC dc);
    virtual bool OnPreparePrinting(fw::PrintJob& job);
    virtual void OnBeginPrinting(HDC dc);
    virtual void OnEndPrinting(HDC dc);

    FieldList* GetFieldList() const { return fieldList_; }
    CDibWnd* BitmapWindow() const { return bitmapWindow_.get(); }
    bool Mailer() const { return mailer_; }
    bool Cancelled() const { return cancelled_; }
    CPrintMeDoc* Document() const { return document_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate();
    // The Print dialog, then the form's pages; true when they printed.
    bool OnFilePrint();

private:
    FieldList* fieldList_ = nullptr;
    std::unique_ptr<CDibWnd> bitmapWindow_;
    bool mailer_ = false;
    bool cancelled_ = false;

    CPrintMeDoc* document_;
    bool printing_ = false;
    std::vector<PrintedPage> pages_;
    int page_ = 0;
};
