#pragma once
// What a printed PDF shows, read back from inside a Wine test program
// through poppler's tools on the Linux side (pdftotext -bbox, pdftoppm).
// Positions are in points (1/72 inch) from the page's top left.
#include <string>
#include <vector>

struct PdfWord {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

// Runs a command line on the Linux side through /bin/sh and waits for it at
// most timeoutMs; true when it ended with status 0.
bool RunUnixCommand(const std::string& script, int timeoutMs, std::string* error);
// The Linux path of a Windows path, and a Windows path of a Linux one.
std::string UnixPath(const std::string& windowsPath);
std::string WindowsPath(const std::string& unixPath);
// A shell word that stands for text as it is.
std::string ShellQuote(const std::string& text);

// The folder cups-pdf writes into (FW_PDF_DIR, set by with-printer.sh) as
// a Windows path with a trailing backslash; empty when not set.
std::string PdfFolder();
// Waits for a finished PDF whose file name begins with prefix; its Windows
// path, or empty when none came in time.
std::string WaitForPdf(const std::string& prefix, int timeoutMs);
// Every PDF in the folder whose name begins with prefix.
std::vector<std::string> PdfsNamed(const std::string& prefix);

bool ReadPdf(const std::string& pdfPath, std::vector<PdfPage>* pages, std::string* error);
// Each page as outPrefix-N.png, for review.
bool RenderPdfPages(const std::string& pdfPath, const std::string& outPrefix, std::string* error);

// The words on one line (top within tolerance of y), left to right.
std::vector<PdfWord> WordsAt(const PdfPage& page, double y, double tolerance);
// The first word with exactly this text, or null.
const PdfWord* FindWord(const PdfPage& page, const std::string& text);
