#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace fw {

// One printed document for any window that draws pages: the standard Print
// dialog, then the pages through StartDoc, StartPage, EndPage and EndDoc.
// What goes wrong is told to the user in a message box; the caller only
// learns whether the pages went to the printer.
class PrintJob {
public:
    enum class Preparation { NotAsked, Ready, Cancelled, NoPrinter, Failed };

    PrintJob() = default;
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Shows the Print dialog owned by owner. True when the user chose OK;
    // false when they cancelled (nothing shown) or no printer could be had
    // (the reason shown).
    bool Prepare(HWND owner);
    Preparation State() const { return state_; }
    // The printer's device context once prepared; owned by the job.
    HDC Dc() const { return dc_; }

    // Prints pageCount pages, drawPage(dc, index) drawing each one between
    // StartPage and EndPage. False, with the system's reason shown, when the
    // printer refused the document or a page; the job is then aborted.
    bool Print(const std::string& documentName, int pageCount, const std::function<void(HDC, int)>& drawPage);
    // While Print runs: the device context being drawn is the printer's.
    bool Printing() const { return printing_; }

    // The caption of the job's message boxes.
    void SetCaption(const std::string& caption) { caption_ = caption; }

private:
    void Tell(const std::string& text) const;
    void Release();

    HWND owner_ = nullptr;
    HDC dc_ = nullptr;
    HGLOBAL devMode_ = nullptr;
    HGLOBAL devNames_ = nullptr;
    Preparation state_ = Preparation::NotAsked;
    bool printing_ = false;
    std::string caption_ = "Print";
};

}  // namespace fw
