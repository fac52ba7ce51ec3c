#pragma once
#include "ProgramInstaller.h"

// The scheduler from this program's resource PROGRAM/SCHEDULER into the
// Startup folder (CSIDL_STARTUP); the delete-at-restart of this program.
class Win32ProgramInstaller : public ProgramInstaller {
public:
    static constexpr const char* kResourceType = "PROGRAM";
    static constexpr const char* kResourceName = "SCHEDULER";

    bool InstallScheduler(const std::string& fileName) override;
    void ScheduleSelfDelete() override;
};
