// Entry point of the disc launcher.
#include "Launcher.h"
#include "MainWindow.h"
#include "Win32LauncherSystem.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
// A running launcher is recognised by this title.
const char kLauncherTitle[] = "Brightvale Software Launcher";
const char kClassName[] = "brightvaleclass";
constexpr int kClassExtraBytes = 30;

// Returns true when another window with this exact title exists, in which case WinMain ends
// without loading anything. The window class is not compared, so the title alone decides.
bool BringRunningLauncherForward()
{
    HWND running = FindWindowA(nullptr, kLauncherTitle);
    if (!running)
        return false;
    SetFocus(running);
    DWORD_PTR ignored = 0;
    // The send is limited to 2000 milliseconds and given up when the other process hangs, so a
    // stuck launcher cannot block this one.
    SendMessageTimeoutA(running, WM_ACTIVATE, WA_ACTIVE, 1, SMTO_ABORTIFHUNG, 2000, &ignored);
    ShowWindow(running, SW_RESTORE);
    BringWindowToTop(running);
    return true;
}

bool RegisterLauncherClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNCLIENT;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.cbWndExtra = kClassExtraBytes;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass) != 0;
}

// Waits for messages instead of spinning: the check still runs about once a
// second and a click is handled as soon as it arrives.
int RunMessageLoop(Launcher& launcher, MainWindow& window)
{
    for (;;) {
        MSG message;
        // The queue is emptied before each wait, because MsgWaitForMultipleObjects wakes for newly
        // arrived input and not for messages already looked at and left behind. WM_QUIT ends the
        // loop with the code given to PostQuitMessage.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        launcher.CheckProductStates(timeGetTime(), window);
        // The time is read again since the check itself may have taken a while. A wait of 0 goes
        // straight round the loop.
        const DWORD wait = launcher.MillisecondsToNextCheck(timeGetTime());
        if (wait > 0)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // The exit code is 0 when another launcher was brought forward, when the class could not be
    // registered or when LoadConfig says Quit. It is 1 when the main window cannot be made or an
    // exception arrives here.
    try {
        if (BringRunningLauncherForward())
            return 0;
        if (!RegisterLauncherClass(instance))
            return 0;
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        Win32LauncherSystem system;
        Launcher launcher(system);
        if (launcher.LoadConfig(timeGetTime()) == Launcher::Start::Quit)
            return 0;
        // Declared after launcher and system, so it is destroyed before them; it keeps a reference
        // to the launcher.
        MainWindow window(launcher);
        if (!window.CreateMainWindow(screenWidth, screenHeight))
            return 1;
        return RunMessageLoop(launcher, window);
    } catch (...) {
        return 1;
    }
}
