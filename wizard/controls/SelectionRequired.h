#pragma once
#include <string>

class Constraint;

// True when the element's rule asks for a choice (the rule's required bit).
bool ChoiceRequired(const Constraint* rule);

// Tells the user that a list or popup needs a choice: text 7 of the "CNST"
// table with the list's name in it, titled with text 2, through the same
// notifier as every rule's message.
void ShowSelectionRequired(const char* defaultText, const std::string& listName);
