#pragma once
#include <string>

// Arranges for the file to be deleted at the next restart of Windows: a
// delayed move on the NT family, a "NUL=" line in WININIT.INI's [rename]
// section on the 95 family. Gives 0, or the system's error code.
unsigned long ScheduleDeleteAtRestart(const std::string& path);

// The same for this program's own file; a failure on the NT family is
// reported in a message box ("Error" and the code).
void ScheduleSelfDelete();
