#pragma once
#include <string>

// The Hayes result codes a modem answers with, verbose and numeric.
// Returns the code of the first row (from the last row down, verbose forms
// first) whose form occurs anywhere in the answer, with its verbose form in
// matched; -1 and an empty matched text when none does.
int MatchResponse(const std::string& answer, std::string* matched);

// prefix + echo + quiet + command + suffix: "AT" "E0" "Q0" "H0" "\r".
std::string ComposeCommand(const std::string& prefix, const std::string& echo, const std::string& quiet,
                           const std::string& command, const std::string& suffix);
