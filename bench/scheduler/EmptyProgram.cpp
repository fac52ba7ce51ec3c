// The baselines: a Windows program that starts and ends at once, built
// the same way as the scheduler; with FW_WITH_WINDOWS it also loads the
// window system (user32), as every program that can show a window does.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
#ifdef FW_WITH_WINDOWS
    // Never true: the call only makes the program import user32.
    if (commandLine == nullptr)
        MessageBeep(0);
#else
    (void)commandLine;
#endif
    return 0;
}
