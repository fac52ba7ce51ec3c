// Entry point of the wizard's test build: the shipped program with the
// end-to-end tests' hooks installed.
#include "OrvelRegApp.h"
#include "WizardTestHooks.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    WizardTestHooks hooks;
    OrvelRegApp app;
    app.SetWizardMessageFilter(&hooks);
    return app.Run(instance, commandLine);
}
