#pragma once
// What the delivery tests share: the local registration centre as files,
// a watcher that answers the program's message boxes and Save dialogs, and
// a displayer that keeps every line.
#include "Displayer.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The centre started for the tests (tools/centre), seen through its folder.
struct Centre {
    static std::string Root();   // Windows path, ending in a backslash
    static std::string DropUrl();
    static unsigned short FtpPort();
    // A fault word for tools/centre, "" for normal service; waits until the
    // centre has taken it up.
    static void SetFault(const std::string& fault);
    static void WriteDropFile(const std::string& bytes);
    static void RemoveDropFile();
    static void RestoreDropFile();
    static std::vector<std::string> Uploads();
    static std::string Upload(const std::string& name);
    static void ClearUploads();
};

// Answers what the program under test shows on its own thread: message
// boxes are written down and closed with OK; a Save dialog gets the file
// name set here (or is cancelled when it is empty); other dialogs are left
// to onDialog.
class Watcher {
public:
    explicit Watcher(DWORD threadId);
    ~Watcher();
    std::vector<std::string> Boxes();
    std::string savePath;
    std::atomic<int> saveDialogs{0};
    // Called for every other visible dialog of the thread, with its handle.
    std::function<void(HWND)> onDialog;

private:
    void Run();
    static std::string TextOf(HWND w);
    DWORD threadId_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> boxes_;
    std::thread thread_;
};

struct RecordingDisplayer : Displayer {
    std::vector<std::string> lines;
    void Clear() override {}
    void Output(const char* data, std::int16_t length) override
    {
        if (length == 2 && data[0] == '\r')
            return;
        lines.emplace_back(data, static_cast<std::size_t>(length));
    }
};

std::string ReadWholeFile(const std::string& path);
