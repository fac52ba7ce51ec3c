#include "ReminderCheck.h"

#include "RegStatusWriter.h"
#include "ReminderKeeper.h"
#include "WizardCommandLine.h"

#include <algorithm>
#include <vector>

ReminderCheck::ReminderCheck(ProfileStore& store, WallClock& clock, Callback callback, Starter starter)
    : store_(store), clock_(clock), callback_(std::move(callback)), starter_(std::move(starter))
{
    Run();
}

void ReminderCheck::Run()
{
    ReminderKeeper keeper(store_, clock_);
    testValues_ = keeper.GetTestVals();
    // Each product is asked about at most once per check.
    std::vector<std::string> asked;
    for (;;) {
        ReminderRecord* due = nullptr;
        while (ReminderRecord* r = keeper.Next()) {
            if (r->IsDue(clock_.Now()) &&
                std::find(asked.begin(), asked.end(), r->ProductCode()) == asked.end()) {
                due = r;
                break;
            }
        }
        if (!due)
            break;
        ReminderRecord record = *due;
        const std::string product = record.ProductCode();
        asked.push_back(product);
        ++asked_;
        extraCommand_.clear();
        const bool start = !callback_ || callback_(record, extraCommand_) != 0;

        // The answer is applied to what is stored now, and stored at once:
        // while the dialog was open a wizard started earlier in this check
        // may have stored a reminder of its own, which must not be lost.
        const bool started = start && LaunchWizard(record);
        keeper.Load();
        if (started) {
            keeper.VoidProduct(product);
        } else if (start || !record.IsVoid()) {
            // Remind me later; and a wizard that could not be started keeps
            // its reminder too, to be asked about one interval later.
            keeper.RescheduleProduct(product, 0);
        } else {
            keeper.VoidProduct(product);
            RegStatusWriter(store_, clock_, product).WriteStatus('K');
        }
        keeper.Save();
        keeper.Load();
    }
}

bool ReminderCheck::LaunchWizard(const ReminderRecord& record)
{
    if (!starter_)
        return false;
    const std::string path = record.ProgramPath();
    // Nothing that names no program, or would end the quoted name early.
    if (path.empty() || path.find('"') != std::string::npos)
        return false;
    return starter_(WizardCommandLine(record, extraCommand_));
}
