#include "SchedulerApp.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    SchedulerApp app;
    // The scheduler ends by reporting that it did not start a loop; that
    // is its normal end, not a failure.
    app.Run(instance, commandLine);
    return 0;
}
