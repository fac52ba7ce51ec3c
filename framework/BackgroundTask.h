#pragma once
#include <windows.h>

#include <exception>
#include <functional>

namespace fw {

// One piece of start-up work run on a thread of its own while the caller
// goes on; Wait (or the destructor) blocks until it is done. What the work
// threw is thrown again from Wait. Without a thread, the work runs in the
// constructor.
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<void()> work);
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    void Wait();

private:
    static DWORD WINAPI Run(void* self);
    void RunWork();

    std::function<void()> work_;
    std::exception_ptr failure_;
    HANDLE thread_ = nullptr;
};

}  // namespace fw
