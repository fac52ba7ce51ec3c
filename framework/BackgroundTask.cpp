/*
 * Runs a callable on its own thread, or inline when no thread can be created, and hands an
 * exception over through failure_, which Wait reads only once the work has ended.
 */
#include "BackgroundTask.h"

#include <utility>

namespace fw {

BackgroundTask::BackgroundTask(std::function<void()> work) : work_(std::move(work))
{
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (!thread_)
        RunWork();
}

BackgroundTask::~BackgroundTask()
{
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
}

DWORD WINAPI BackgroundTask::Run(void* self)
{
    static_cast<BackgroundTask*>(self)->RunWork();
    return 0;
}

void BackgroundTask::RunWork()
{
    try {
        work_();
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void BackgroundTask::Wait()
{
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    // Emptying failure_ before the throw means a second Wait returns normally.
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace fw
