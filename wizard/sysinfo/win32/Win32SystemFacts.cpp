/*
 * Forwards both kinds of question, passing the same telephony lines to each.
 */
#include "Win32SystemFacts.h"

#include "GetSysParameter.h"

bool Win32SystemFacts::GetInfo(const std::string& code, int number, std::string* text)
{
    return info_.GetInfo(code, number, text);
}

std::string Win32SystemFacts::GetSysParameter(const std::string& name)
{
    return ::GetSysParameter(name, lines_);
}
