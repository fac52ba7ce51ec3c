#pragma once
#include <string>

// What the wizard installs into the system and removes from it: the
// reminder scheduler it carries, written into the user's Startup folder,
// and its own program file, deleted at the next restart.
class ProgramInstaller {
public:
    virtual ~ProgramInstaller() = default;
    // false when the scheduler could not be written under that name.
    virtual bool InstallScheduler(const std::string& fileName) = 0;
    virtual void ScheduleSelfDelete() = 0;
};
