/*
 * Asks the user about one due reminder and starts the wizard as a separate process; the two steps
 * share no state, so the caller decides whether an answer of 1 leads to a start.
 */
#include "ReminderPrompt.h"

#include "ReminderDialog.h"
#include "SchedulerIds.h"
#include "WizardCommandLine.h"

#include <vector>

int ShowReminder(HWND parent, ReminderRecord& record, std::string& extraCommand)
{
    std::string name = ReminderTemplateName(record);
    // A language without a dialog of its own is asked in English rather
    // than put off unseen, for ever.
    if (!FindResourceA(GetModuleHandleA(nullptr), name.c_str(), RT_DIALOG))
        name = "REMIND_EN";
    ReminderDialog dialog(name);
    dialog.productName = record.ProductName().substr(0, ReminderRecord::kNameSize);
    const INT_PTR result = dialog.Run(parent);
    extraCommand = result == IDOK ? dialog.extraCommand : std::string();
    // Remind me later, Escape and a dialog that could not be created (-1) all take the default: no
    // start, and the record stays unmarked.
    switch (result) {
    case IDOK:
        return 1;
    case IDC_NEVER_REGISTER:
        record.MarkVoid();
        return 0;
    default:
        return 0;
    }
}

bool StartWizardProcess(const std::string& commandLine)
{
    // CreateProcessA takes a non-const, zero-terminated command line, hence the copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE,
                        CREATE_DEFAULT_ERROR_MODE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
        return false;
    // Closing the handles does not end the new process; keeping them would leak two per start.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
