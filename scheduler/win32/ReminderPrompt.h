#pragma once
#include "ReminderRecord.h"

#include <windows.h>

#include <string>

// Shows the reminder dialog for one due reminder: 1 starts the wizard, 0
// does not. "Never Register" marks the record "VOID". extraCommand is the
// dialog's hidden command text when it ended with "Register Now", empty
// otherwise.
int ShowReminder(HWND parent, ReminderRecord& record, std::string& extraCommand);

// Starts the wizard with the command line, neither waiting for it nor
// sharing handles; false when it could not be started.
bool StartWizardProcess(const std::string& commandLine);
