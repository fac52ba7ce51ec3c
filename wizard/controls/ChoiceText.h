#pragma once
#include <string>

// Splits a list entry at its first '^' into the text shown and the
// alternate value; an entry without '^' is shown whole and is its own
// alternate value.
void SplitEntry(const std::string& entry, std::string* shown, std::string* alt);
