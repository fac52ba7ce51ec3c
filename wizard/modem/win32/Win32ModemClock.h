#pragma once
#include "ModemPorts.h"

#include <windows.h>

// The process clock in milliseconds; a wait sleeps instead of spinning.
class Win32ModemClock : public ModemClock {
public:
    unsigned long Milliseconds() override { return GetTickCount(); }
    void Wait(unsigned long ms) override { Sleep(ms); }
};
