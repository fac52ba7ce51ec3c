// The baseline: a Windows program that starts and ends at once, built the
// same way as the scheduler.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
