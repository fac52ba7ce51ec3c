/*
 * Builds the wizard's start line and the reminder's dialog template name from a record's fields.
 */
#include "WizardCommandLine.h"

std::string WizardCommandLine(const ReminderRecord& record, const std::string& extraCommand)
{
    std::string line = "\"" + record.ProgramPath() + "\"";
    line += "/FLAGS=R ";
    line += extraCommand;
    const std::string language = record.Language();
    if (!language.empty())
        line += "/language=" + language + " ";
    line += record.CommandText();
    // The record's command text is appended last, so an overlong line loses the end of that text
    // first.
    if (line.size() > kWizardCommandLineMax)
        line.resize(kWizardCommandLineMax);
    return line;
}

std::string ReminderTemplateName(const ReminderRecord& record)
{
    const std::string language = record.Language();
    return "REMIND_" + (language.empty() ? std::string("EN") : language);
}
