/*
 * Gives delivery tests control of the local registration centre and of the dialogs a given thread
 * raises. Centre works through files under one root: it writes the fault and drop files, and
 * lists, reads and deletes uploads. Watcher polls from a thread of its own, answers message boxes
 * and Save As dialogs, and hands other dialogs to a callback if one is set.
 */
#include "DeliveryTestSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

// A file that cannot be opened gives an empty string, just like an empty one.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {
void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string DropFilePath()
{
    return Centre::Root() + "www\\droplocs\\" FW_DROP_FILE_NAME;
}
}  // namespace

std::string Centre::Root()
{
    // Under Wine, Z: is by default the Unix root. The result ends in a backslash, so callers
    // append names directly.
    std::string path = "Z:" FW_CENTRE_ROOT "/";
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string Centre::DropUrl()
{
    return FW_DROP_LOCATION_URL;
}

unsigned short Centre::FtpPort()
{
    return FW_FTP_PORT;
}

void Centre::SetFault(const std::string& fault)
{
    WriteWholeFile(Root() + "fault", fault + "\n");
    // The centre looks at the file every 50 ms; a server it takes down or
    // brings back needs a little longer.
    Sleep(300);
}

void Centre::WriteDropFile(const std::string& bytes)
{
    WriteWholeFile(DropFilePath(), bytes);
}

void Centre::RemoveDropFile()
{
    DeleteFileA(DropFilePath().c_str());
}

void Centre::RestoreDropFile()
{
    WriteDropFile("127.0.0.1/drop/\r\n");
}

std::vector<std::string> Centre::Uploads()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((Root() + "ftp\\drop\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

std::string Centre::Upload(const std::string& name)
{
    return ReadWholeFile(Root() + "ftp\\drop\\" + name);
}

void Centre::ClearUploads()
{
    for (const std::string& name : Uploads())
        DeleteFileA((Root() + "ftp\\drop\\" + name).c_str());
}

// The thread starts inside the initialiser list, so the members Run uses must be declared before
// thread_.
Watcher::Watcher(DWORD threadId) : threadId_(threadId), thread_([this] { Run(); }) {}

Watcher::~Watcher()
{
    stop_ = true;
    thread_.join();
}

std::vector<std::string> Watcher::Boxes()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

std::string Watcher::TextOf(HWND w)
{
    char text[2048] = {};
    DWORD_PTR got = 0;
    // The timeout keeps a hung window from blocking the caller; the zeroed buffer then yields an
    // empty string.
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &got);
    return text;
}

namespace {
BOOL CALLBACK CollectDialog(HWND w, LPARAM list)
{
    char cls[32];
    if (IsWindowVisible(w) && GetClassNameA(w, cls, sizeof cls) && std::string(cls) == "#32770")
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}
}  // namespace

void Watcher::Run()
{
    // Save As windows already answered: one that is still closing must not be answered or counted
    // twice.
    std::vector<HWND> handled;
    while (!stop_) {
        std::vector<HWND> dialogs;
        EnumThreadWindows(threadId_, CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
        for (HWND w : dialogs) {
            const std::string title = TextOf(w);
            // A message box keeps its text in control 0xFFFF. The text is stored before OK is
            // posted, so it is in Boxes by the time the box closes.
            if (HWND text = GetDlgItem(w, 0xFFFF)) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    boxes_.push_back(TextOf(text));
                }
                PostMessageA(w, WM_COMMAND, IDOK, 0);
            } else if (title == "Save As") {
                if (std::find(handled.begin(), handled.end(), w) != handled.end())
                    continue;
                handled.push_back(w);
                ++saveDialogs;
                if (savePath.empty()) {
                    PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
                } else {
                    // The name box: edt1, or the edit inside the combo cmb13.
                    HWND edit = GetDlgItem(w, 0x480);
                    // Descends through first children until an Edit turns up or there is no child
                    // left.
                    for (HWND inner = GetDlgItem(w, 0x47C); !edit && inner;) {
                        char cls[32] = {};
                        GetClassNameA(inner, cls, sizeof cls);
                        if (std::string(cls) == "Edit")
                            edit = inner;
                        else
                            inner = GetWindow(inner, GW_CHILD);
                    }
                    // Sent rather than posted, so that the name is set before OK arrives.
                    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(savePath.c_str()),
                                        SMTO_ABORTIFHUNG, 1000, nullptr);
                    PostMessageA(w, WM_COMMAND, IDOK, 0);
                }
                Sleep(300);
            } else if (onDialog) {
                // Runs on the watcher's thread, and again on each pass while the dialog stays
                // open.
                onDialog(w);
            }
        }
        Sleep(30);
    }
}
