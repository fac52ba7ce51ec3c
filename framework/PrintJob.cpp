/*
 * Takes one document from the Print dialog to the printer, with the user told of failures on the
 * way. Prepare must succeed first: it keeps the dialog's device context and memory handles in the
 * object, and Print draws on that context until Release frees them. state_ records how the last
 * Prepare ended and gates Print. Error codes from the printing calls become readable text before
 * they reach the message box.
 */
#include "PrintJob.h"

#include "SystemErrorText.h"
#include "SystemFunction.h"

#include <cderr.h>
#include <commdlg.h>

namespace fw {
namespace {

std::string SystemReason(DWORD code)
{
    std::string reason = SystemErrorText(code);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    // A code without system text still gives the user something to quote: 5 would become "error
    // 5".
    if (reason.empty()) {
        char number[32];
        wsprintfA(number, "error %lu", static_cast<unsigned long>(code));
        reason = number;
    }
    return reason;
}

std::string Refused(DWORD code)
{
    return "The document was not printed: the printer did not take it. Check the printer, then try again.\n\n(" +
           SystemReason(code) + ")";
}

}  // namespace

PrintJob::~PrintJob()
{
    Release();
}

void PrintJob::Release()
{
    if (dc_)
        DeleteDC(dc_);
    if (devMode_)
        GlobalFree(devMode_);
    if (devNames_)
        GlobalFree(devNames_);
    // Cleared handles make a repeated Release harmless, as when Prepare runs again and the
    // destructor follows.
    dc_ = nullptr;
    devMode_ = devNames_ = nullptr;
}

void PrintJob::Tell(const std::string& text) const
{
    MessageBoxA(owner_, text.c_str(), caption_.c_str(), MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
}

bool PrintJob::Prepare(HWND owner)
{
    Release();
    owner_ = owner;
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // One document of whole pages: no page range, selection or file output
    // to offer. Our own message says when there is no printer.
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE |
                   PD_NOWARNING;
    // The copy count is left to the printer driver by the flags above, so Print sends each page
    // once.
    dialog.nCopies = 1;
    // Bound here: no start of the program pays for the print dialog's DLLs.
    static const auto printDialog = BindSystemFunction<decltype(&PrintDlgA)>("COMDLG32.DLL", "PrintDlgA");
    static const auto dialogError =
        BindSystemFunction<decltype(&CommDlgExtendedError)>("COMDLG32.DLL", "CommDlgExtendedError");
    if (printDialog && printDialog(&dialog)) {
        dc_ = dialog.hDC;
        devMode_ = dialog.hDevMode;
        devNames_ = dialog.hDevNames;
        if (dc_) {
            state_ = Preparation::Ready;
            return true;
        }
        state_ = Preparation::Failed;
        Tell("The printer could not be opened.");
        return false;
    }
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    // PrintDlgA returns false both for Cancel and for an error; only an extended error of 0 means
    // Cancel. If either function could not be bound, a nonzero code stands in, so that case is not
    // mistaken for a cancellation.
    const DWORD error = printDialog && dialogError ? dialogError() : static_cast<DWORD>(CDERR_INITIALIZATION);
    if (error == 0) {
        state_ = Preparation::Cancelled;
        return false;
    }
    if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES || error == PDERR_PRINTERNOTFOUND) {
        state_ = Preparation::NoPrinter;
        Tell("No printer is installed. Install a printer, then try again.");
        return false;
    }
    state_ = Preparation::Failed;
    char text[128];
    wsprintfA(text, "The Print dialog could not be shown (error 0x%04lX).", static_cast<unsigned long>(error));
    Tell(text);
    return false;
}

bool PrintJob::Print(const std::string& documentName, int pageCount, const std::function<void(HDC, int)>& drawPage)
{
    if (state_ != Preparation::Ready || !dc_)
        return false;
    DOCINFOA info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = documentName.c_str();
    if (StartDocA(dc_, &info) <= 0) {
        Tell(Refused(GetLastError()));
        return false;
    }
    printing_ = true;
    bool ok = true;
    DWORD reason = 0;
    for (int page = 0; ok && page < pageCount; ++page) {
        if (StartPage(dc_) <= 0) {
            ok = false;
        } else {
            // Fonts, colours or mapping modes that drawPage selects are undone here, so they do
            // not carry over to the next page.
            const int saved = SaveDC(dc_);
            drawPage(dc_, page);
            RestoreDC(dc_, saved);
            ok = EndPage(dc_) > 0;
        }
        // Read at once, because AbortDoc below may replace the thread's last error before Refused
        // uses it.
        if (!ok)
            reason = GetLastError();
    }
    printing_ = false;
    if (!ok) {
        AbortDoc(dc_);
        Tell(Refused(reason));
        return false;
    }
    if (EndDoc(dc_) <= 0) {
        Tell(Refused(GetLastError()));
        return false;
    }
    return true;
}

}  // namespace fw
