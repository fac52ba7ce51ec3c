#pragma once
#include <string>

// Whether the number is an access number of the X.25 network, so that the
// network logon must come before the packet exchange. Numbers of seven
// digits or fewer, numbers holding the host's direct number, and the host's
// toll-free numbers reach the host directly.
bool NeedsX25(const std::string& number, const std::string& directNumber);

// The number a call dials, from the fields "_CAL" and "dlpr" and the
// default; x25 gets the logon decision, taken without the prefix.
struct DialPlan {
    std::string number;
    bool x25 = false;
};
DialPlan PlanDial(const std::string& called, const std::string& prefix, const std::string& defaultNumber,
                  const std::string& directNumber);
