#pragma once
// Answers, while it lives, every message box that a window of this process
// owns, and keeps what each one said. Unlike the element tests' BoxWatcher
// it leaves dialogs without an owner alone, so a dialog under test can open
// a message box of its own.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MessageBoxAnswerer {
public:
    struct Box {
        std::string title;
        std::string text;
    };

    MessageBoxAnswerer() : watcher_([this] { Watch(); }) {}
    ~MessageBoxAnswerer()
    {
        stop_ = true;
        watcher_.join();
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    std::vector<Box> Boxes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return boxes_;
    }

private:
    static BOOL CALLBACK Collect(HWND w, LPARAM found)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        char cls[16] = "";
        GetClassNameA(w, cls, sizeof cls);
        // A message box: a dialog with an owner and the text at id 0xFFFF.
        if (pid == GetCurrentProcessId() && std::string(cls) == "#32770" && GetWindow(w, GW_OWNER) &&
            GetDlgItem(w, 0xFFFF) && IsWindowVisible(w))
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(w);
        return TRUE;
    }
    void Watch()
    {
        std::vector<HWND> answered;
        for (int i = 0; i < 2000 && !stop_; ++i) {
            std::vector<HWND> found;
            EnumWindows(Collect, reinterpret_cast<LPARAM>(&found));
            for (HWND box : found) {
                bool seen = false;
                for (HWND a : answered)
                    seen = seen || a == box;
                if (seen)
                    continue;
                char title[256] = "", text[1024] = "";
                GetWindowTextA(box, title, sizeof title);
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    boxes_.push_back({title, text});
                }
                answered.push_back(box);
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
            Sleep(10);
        }
    }

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Box> boxes_;
    std::thread watcher_;
};
