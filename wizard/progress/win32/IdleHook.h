#pragma once
#include "CancelFlag.h"

namespace fw {
class Window;
}

// The one idle routine of the program's waits: advance the status icon,
// keep the windows answering, tell whether the user cancelled.
using IdleFunction = void (*)(fw::Window* window);
// Two nulls clear the hook. The hook's window also gets the dialog keys
// (Escape, Tab) of the messages pumped here.
void SetIdleHook(IdleFunction hook, fw::Window* window);
// True when gCancelFlag is set (and then *cancelled is 1).
bool YieldToUI(unsigned char* cancelled = nullptr);
// Makes the displayers' pacing wait pump messages instead of blocking the
// windows; the wait ends early once the user cancelled.
void InstallPumpingPacer();
