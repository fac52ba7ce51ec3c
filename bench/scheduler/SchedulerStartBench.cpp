// How long the reminder scheduler takes from its start to its end at a
// logon with nothing due, next to an empty program started the same way in
// the same run (goal: within 1.2 times, so that logon is not slowed), and
// next to an empty program that loads the window system, which every
// program able to show a dialog pays for. Runs against the user's own reminders (under Wine: the
// prefix's), with one reminder that is not due yet; what was stored before
// is put back afterwards.
#include "ReminderKeeper.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kRounds = 40;

std::string Beside(const char* name)
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, n);
    return folder.substr(0, folder.rfind('\\') + 1) + name;
}

// Milliseconds from CreateProcess to the end of the program; -1 on failure.
double TimeRun(const std::string& program)
{
    std::string line = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    const bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    QueryPerformanceCounter(&end);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}  // namespace

int main()
{
    Win32ProfileStore store;
    Win32WallClock clock;
    std::string saved;
    const bool hadReminders = store.ReadBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, &saved);
    {
        ReminderKeeper keeper(store, clock);
        keeper.AddReminder("BNCH", "Start-up benchmark", "C:\\nowhere\\BRV2.exe", 20160, "EN", "");
    }

    const std::string scheduler = Beside("FormwellScheduler.exe");
    const std::string empty = Beside("empty_program.exe");
    const std::string windowed = Beside("empty_window_program.exe");
    std::vector<double> schedulerTimes, emptyTimes, windowedTimes;
    TimeRun(scheduler);   // each once to warm the caches
    TimeRun(empty);
    TimeRun(windowed);
    for (int i = 0; i < kRounds; ++i) {
        schedulerTimes.push_back(TimeRun(scheduler));
        emptyTimes.push_back(TimeRun(empty));
        windowedTimes.push_back(TimeRun(windowed));
    }

    if (hadReminders)
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, saved);
    else
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, "");

    if (*std::min_element(schedulerTimes.begin(), schedulerTimes.end()) < 0 ||
        *std::min_element(emptyTimes.begin(), emptyTimes.end()) < 0 ||
        *std::min_element(windowedTimes.begin(), windowedTimes.end()) < 0) {
        std::printf("a program could not be started or did not end\n");
        return 1;
    }
    const double s = Median(schedulerTimes), e = Median(emptyTimes), w = Median(windowedTimes);
    std::printf("start to exit, median of %d runs, nothing due\n", kRounds);
    std::printf("  FormwellScheduler.exe:            %8.1f ms\n", s);
    std::printf("  empty program:                    %8.1f ms\n", e);
    std::printf("  empty program with user32:        %8.1f ms\n", w);
    std::printf("  ratio scheduler / empty:          %8.2f (goal: 1.20 or less)\n", s / e);
    std::printf("  ratio scheduler / with user32:    %8.2f\n", s / w);
    return 0;
}
