// How much processor time the disc launcher takes while it waits for the
// user, next to a launcher-style busy loop (PeekMessage, and a clock check
// whenever no message is waiting) measured over the same seconds.
#include "UiDriver.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {
constexpr DWORD kMeasured = 10000;
const char kTitle[] = "Brightvale Software Launcher";

double Milliseconds(const FILETIME& kernel, const FILETIME& user)
{
    auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

double ThreadMilliseconds(HANDLE thread)
{
    FILETIME created, ended, kernel, user;
    return GetThreadTimes(thread, &created, &ended, &kernel, &user) ? Milliseconds(kernel, user) : -1;
}

// The launcher's processor time. Wine 8 answers GetProcessTimes for another
// process with the caller's own times but reads thread times per thread, so
// there the launcher's one thread stands for the whole process.
double LauncherMilliseconds(HANDLE process, HANDLE thread)
{
    static const bool underWine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    if (underWine)
        return ThreadMilliseconds(thread);
    FILETIME created, ended, kernel, user;
    return GetProcessTimes(process, &created, &ended, &kernel, &user) ? Milliseconds(kernel, user) : -1;
}

// The loop the launcher would run without waiting: it never blocks.
double BusyLoopMilliseconds(DWORD duration)
{
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its queue
    const double before = ThreadMilliseconds(GetCurrentThread());
    const DWORD start = timeGetTime();
    DWORD lastCheck = start;
    unsigned long checks = 0;
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        const DWORD now = timeGetTime();
        if (now - lastCheck > 1000) {
            lastCheck += 1000;
            ++checks;
        }
        if (now - start >= duration)
            break;
    }
    return checks > 0 ? ThreadMilliseconds(GetCurrentThread()) - before : -1;
}
}  // namespace

int main()
{
    const std::string disc = FW_LAUNCHER_DISC;
    UiDriver::UseUnmanagedWindows("discpanel.exe");
    UiDriver ui;
    if (!ui.Start(disc + "\\discpanel.exe", "", disc)) {
        std::printf("cannot start the launcher: %s\n", ui.LastError().c_str());
        return 1;
    }
    HWND window = ui.WaitForWindow(kTitle, "", 20000);
    if (!window) {
        std::printf("the launcher showed no window (is another one open?): %s\n", ui.LastError().c_str());
        return 1;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, ui.ProcessId());
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, GetWindowThreadProcessId(window, nullptr));
    Sleep(1000);  // past start-up and the first paint

    double busy = 0;
    const double before = LauncherMilliseconds(process, thread);
    std::thread loop([&] { busy = BusyLoopMilliseconds(kMeasured); });
    Sleep(kMeasured);
    const double idle = LauncherMilliseconds(process, thread) - before;
    loop.join();
    CloseHandle(thread);
    CloseHandle(process);
    ui.PostClose(window);
    ui.WaitForExit(5000);

    if (before < 0 || busy <= 0) {
        std::printf("processor times could not be read\n");
        return 1;
    }
    std::printf("processor time over %.0f idle seconds\n", kMeasured / 1000.0);
    std::printf("  launcher (waits for messages): %9.1f ms\n", idle);
    std::printf("  busy PeekMessage loop:         %9.1f ms\n", busy);
    if (idle > 0)
        std::printf("  ratio launcher / busy loop:    %9.5f (1 : %.0f)\n", idle / busy, busy / idle);
    else
        std::printf("  ratio launcher / busy loop:    %9.5f (the launcher used less than one clock tick)\n", 0.0);
    return 0;
}
