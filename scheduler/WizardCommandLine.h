#pragma once
#include "ReminderRecord.h"

#include <cstddef>
#include <string>

// The wizard's command line is built in a buffer of 300 characters.
constexpr std::size_t kWizardCommandLineMax = 299;

// The command line that starts the wizard for a reminder: the quoted
// program path, "/FLAGS=R ", the extra text of the reminder dialog, the
// language option when the record has a language, then the record's own
// command text; cut at kWizardCommandLineMax characters.
std::string WizardCommandLine(const ReminderRecord& record, const std::string& extraCommand);

// The dialog template that asks about a reminder: "REMIND_" and the
// record's language, "REMIND_EN" when it has none.
std::string ReminderTemplateName(const ReminderRecord& record);
