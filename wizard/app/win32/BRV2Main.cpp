// Entry point of the registration wizard.
#include "OrvelRegApp.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    OrvelRegApp app;
    return app.Run(instance, commandLine);
}
