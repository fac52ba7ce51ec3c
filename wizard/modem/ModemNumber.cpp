/*
 * Chooses the number to dial and decides from its digits whether a network logon must come first.
 */
#include "ModemNumber.h"

bool NeedsX25(const std::string& number, const std::string& directNumber)
{
    std::string digits;
    // Punctuation is ignored, so "1-800" and "1800" compare alike; digits after the fortieth are
    // dropped.
    for (char c : number)
        if (c >= '0' && c <= '9' && digits.size() < 40)
            digits += c;
    if (digits.size() <= 7)
        return false;
    if (!directNumber.empty() && digits.find(directNumber) != std::string::npos)
        return false;
    if (digits.compare(0, 4, "1800") == 0 || digits.compare(0, 4, "1888") == 0)
        return false;
    return true;
}

DialPlan PlanDial(const std::string& called, const std::string& prefix, const std::string& defaultNumber,
                  const std::string& directNumber)
{
    DialPlan plan;
    plan.number = called.empty() ? defaultNumber : called;
    plan.x25 = NeedsX25(plan.number, directNumber);
    // Added last, since a leading "9" would hide the "1800" start from the test above.
    plan.number = prefix + plan.number;
    return plan;
}
