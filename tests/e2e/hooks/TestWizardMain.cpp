// Entry point of the wizard's test build: the shipped program with the
// end-to-end tests' hooks installed. FW_STARTUP_TRACE names a file the
// start-up trace (phases and marks) is appended to.
#include "OrvelRegApp.h"
#include "Trace.h"
#include "WizardTestHooks.h"

#include <windows.h>

#include <cstdio>
#include <memory>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    char tracePath[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("FW_STARTUP_TRACE", tracePath, sizeof tracePath);
    std::shared_ptr<std::FILE> trace;
    if (n > 0 && n < sizeof tracePath)
        trace.reset(std::fopen(tracePath, "ab"), [](std::FILE* f) {
            if (f)
                std::fclose(f);
        });
    if (trace && trace.get())
        fw::SetTraceSink([trace](const char* text) {
            std::fprintf(trace.get(), "%s\n", text);
            std::fflush(trace.get());
        });
    WizardTestHooks hooks;
    OrvelRegApp app;
    app.SetWizardMessageFilter(&hooks);
    const int code = app.Run(instance, commandLine);
    fw::SetTraceSink(nullptr);
    return code;
}
