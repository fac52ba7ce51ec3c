// Start-up work on a thread of its own: it runs beside the caller, Wait
// returns once it is done and hands back what it threw, and the task is
// never left running past its owner.
#include "BackgroundTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

TEST(BackgroundTask, RunsBesideTheCallerUntilWaitedFor)
{
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> done{false};
    DWORD worker = 0;
    fw::BackgroundTask task([&] {
        // Goes on only once the caller, still running, lets it.
        WaitForSingleObject(go, 10000);
        worker = GetCurrentThreadId();
        done = true;
    });
    EXPECT_FALSE(done);
    SetEvent(go);
    task.Wait();
    EXPECT_TRUE(done);
    EXPECT_NE(GetCurrentThreadId(), worker);
    task.Wait();   // a second wait finds it done
    CloseHandle(go);
}

TEST(BackgroundTask, WaitThrowsWhatTheWorkThrew)
{
    fw::BackgroundTask task([] { throw std::runtime_error("no fonts"); });
    try {
        task.Wait();
        FAIL() << "the failure was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("no fonts", e.what());
    }
    EXPECT_NO_THROW(task.Wait());
}

TEST(BackgroundTask, EndsBeforeItsOwnerGoes)
{
    std::atomic<bool> done{false};
    {
        fw::BackgroundTask task([&] {
            Sleep(50);
            done = true;
        });
    }
    EXPECT_TRUE(done);
}
