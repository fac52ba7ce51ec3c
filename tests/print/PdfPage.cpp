/*
 * Runs Linux tools from a Windows test program under Wine and turns what they print into pages and
 * words. Shell work goes through RunUnixCommand, which starts /bin/sh and polls for a status file;
 * paths are turned by UnixPath for the tools and by WindowsPath for Windows file calls. WaitForPdf
 * gives a path that ReadPdf and RenderPdfPages accept, and WordsAt and FindWord search a page that
 * ReadPdf has filled. A failing step returns false and writes its reason through the error
 * pointer, so that pointer must not be null.
 */
#include "PdfPage.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finds name=" in the tag and lets atof read up to the closing quote, so width="612.5" gives
// 612.5. A missing attribute gives 0, the same as one that holds 0.
double Attribute(const std::string& tag, const char* name)
{
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

// Goes through the text once from left to right and never reads its own output again: "&amp;lt;"
// becomes "&lt;" and not "<". An entity outside the table is copied as it stands.
std::string Unescape(const std::string& text)
{
    static const struct {
        const char* entity;
        char c;
    } entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& e : entities) {
            const std::size_t n = std::strlen(e.entity);
            if (text.compare(i, n, e.entity) == 0) {
                out += e.c;
                i += n;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// Only makes up a name, no file is created. The process id keeps two running programs apart; the
// stem keeps the status file and the word listing apart even within one tick.
std::string TempName(const char* stem)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    char name[MAX_PATH];
    wsprintfA(name, "%s%s-%lu-%lu", folder, stem, GetCurrentProcessId(), GetTickCount());
    return name;
}

}  // namespace

// Between single quotes the shell takes every character literally except the quote itself. That
// one closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string UnixPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // Looked up at run time because this export exists only in Wine's kernel32; a direct import
    // would keep the program from loading on Windows itself. Without it the function returns an
    // empty string.
    static ToUnix toUnix =
        reinterpret_cast<ToUnix>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::string();
    wchar_t wide[MAX_PATH * 2];
    if (!MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH * 2))
        return std::string();
    char* unix = toUnix(wide);
    if (!unix)
        return std::string();
    std::string result(unix);
    // Wine allocates the returned name on the process heap and leaves it to the caller to free, so
    // it is copied first.
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool RunUnixCommand(const std::string& script, int timeoutMs, std::string* error)
{
    // Wine cannot wait for a Linux process: the script leaves its status in
    // a file when it is done.
    const std::string status = TempName("fwstatus");
    const std::string statusUnix = UnixPath(status);
    if (statusUnix.empty()) {
        *error = "no Linux path for " + status;
        return false;
    }
    // The parentheses make the redirection cover the whole script and keep an exit inside it from
    // skipping the echo. The status is written under another name and then moved, so the loop
    // below cannot find the file before its number is in it.
    std::string full = "(" + script + ") >/dev/null 2>&1; echo $? > " + ShellQuote(statusUnix + ".tmp") + "; mv " +
                       ShellQuote(statusUnix + ".tmp") + " " + ShellQuote(statusUnix);
    std::string quoted;
    // The script travels as one double-quoted argument after -c; a bare double quote in it would
    // end that argument early.
    for (char c : full) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    std::string commandLine = "/bin/sh -c \"" + quoted + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        *error = "cannot start /bin/sh";
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const DWORD start = GetTickCount();
    while (GetFileAttributesA(status.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // The unsigned difference stays right when the tick count wraps to zero. A time-out only
        // stops the waiting: the shell is not ended.
        if (static_cast<int>(GetTickCount() - start) > timeoutMs) {
            *error = "timed out: " + script;
            return false;
        }
        Sleep(50);
    }
    const int code = std::atoi(ReadWholeFile(status).c_str());
    DeleteFileA(status.c_str());
    if (code != 0) {
        *error = "status " + std::to_string(code) + ": " + script;
        return false;
    }
    return true;
}

std::string PdfFolder()
{
    const char* folder = std::getenv("FW_PDF_DIR");
    if (!folder || !*folder)
        return std::string();
    // A leading slash marks a Linux path: "/out" becomes "Z:\out" and then "Z:\out\". Any other
    // value is taken as a Windows path already.
    std::string path = folder[0] == '/' ? WindowsPath(folder) : std::string(folder);
    if (path.back() != '\\')
        path += '\\';
    return path;
}

std::vector<std::string> PdfsNamed(const std::string& prefix)
{
    std::vector<std::string> found;
    const std::string folder = PdfFolder();
    if (folder.empty())
        return found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + prefix + "*.pdf").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        found.push_back(folder + data.cFileName);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return found;
}

std::string WaitForPdf(const std::string& prefix, int timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        std::vector<std::string> found = PdfsNamed(prefix);
        if (!found.empty()) {
            // cups-pdf writes the file in one go after Ghostscript is done;
            // a complete PDF ends with its trailer.
            const std::string bytes = ReadWholeFile(found[0]);
            // Only the last 64 bytes are searched, or the whole of a shorter file. Just the first
            // match is looked at, so the prefix should fit no earlier print.
            if (bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) != std::string::npos)
                return found[0];
        }
        if (static_cast<int>(GetTickCount() - start) > timeoutMs)
            return std::string();
        Sleep(100);
    }
}

// Walks the listing from tag to tag. A page tag opens a new entry and each word tag joins the page
// opened last, so words keep the order of the listing.
bool ReadPdf(const std::string& pdfPath, std::vector<PdfPage>* pages, std::string* error)
{
    const std::string html = TempName("fwbbox") + ".html";
    if (!RunUnixCommand("pdftotext -bbox " + ShellQuote(UnixPath(pdfPath)) + " " + ShellQuote(UnixPath(html)),
                        20000, error))
        return false;
    const std::string text = ReadWholeFile(html);
    DeleteFileA(html.c_str());
    pages->clear();
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const std::size_t end = text.find('>', at);
        if (end == std::string::npos)
            break;
        const std::string tag = text.substr(at, end - at + 1);
        // The blank in "<page " and "<word " leaves out closing tags and longer tag names.
        if (tag.compare(0, 6, "<page ") == 0) {
            pages->emplace_back();
            pages->back().width = Attribute(tag, "width");
            pages->back().height = Attribute(tag, "height");
        } else if (tag.compare(0, 6, "<word ") == 0 && !pages->empty()) {
            const std::size_t close = text.find("</word>", end);
            PdfWord word;
            word.xMin = Attribute(tag, "xMin");
            word.yMin = Attribute(tag, "yMin");
            word.xMax = Attribute(tag, "xMax");
            word.yMax = Attribute(tag, "yMax");
            word.text = Unescape(text.substr(end + 1, close - end - 1));
            pages->back().words.push_back(word);
        }
        at = end + 1;
    }
    // A page without words still counts; only a listing without a page tag is a failure.
    if (pages->empty()) {
        *error = "no pages read from " + pdfPath;
        return false;
    }
    return true;
}

bool RenderPdfPages(const std::string& pdfPath, const std::string& outPrefix, std::string* error)
{
    // At 72 dots per inch one pixel is one point, so the pictures can be measured with the same
    // numbers as PdfWord.
    return RunUnixCommand("pdftoppm -png -r 72 " + ShellQuote(UnixPath(pdfPath)) + " " +
                              ShellQuote(UnixPath(outPrefix)),
                          20000, error);
}

std::vector<PdfWord> WordsAt(const PdfPage& page, double y, double tolerance)
{
    std::vector<PdfWord> line;
    // The tolerance counts both ways and includes its ends: y 100 with tolerance 2 takes tops from
    // 98 to 102.
    for (const PdfWord& word : page.words)
        if (std::fabs(word.yMin - y) <= tolerance)
            line.push_back(word);
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return line;
}

const PdfWord* FindWord(const PdfPage& page, const std::string& text)
{
    // The result points into page.words, so it is good only while the page lives and its words are
    // not changed.
    for (const PdfWord& word : page.words)
        if (word.text == text)
            return &word;
    return nullptr;
}
