#pragma once
#include "App.h"

// The reminder scheduler, started at logon: one check of the stored
// reminders (or the test repetition), then the end. It never runs a
// message loop of its own.
class SchedulerApp : public fw::App {
public:
    static constexpr const char* kRegistryKey = "Halvory";
    static constexpr const char* kProfileName = "FormwellHome";

    bool InitInstance() override;
};
