/*
 * Decides whether a rule demands a choice and words the message for a missing one. A null rule
 * demands nothing, and without a current notifier the message is dropped.
 */
#include "SelectionRequired.h"

#include "Constraint.h"
#include "ConstraintNotifier.h"
#include "MessageText.h"
#include "StringTableMgr.h"

bool ChoiceRequired(const Constraint* rule)
{
    return rule && (rule->GetFlags() & Constraint::kRequired) != 0;
}

void ShowSelectionRequired(const char* defaultText, const std::string& listName)
{
    std::string text = FillMessageText(GetTableString(defaultText, 7, "CNST"), "%s", listName);
    std::string caption = GetTableString("Required", 2, "CNST");
    if (ConstraintNotifier* notifier = ConstraintNotifier::Current())
        notifier->Notify(text, caption);
}
