#pragma once
#include <string>

// What the SYSTEMINFO and SYSPARAMETER commands ask of the computer.
class SystemFacts {
public:
    virtual ~SystemFacts() = default;
    // The item of a four-character code ("OSYS"); false for a code that
    // has none, so the field stays untouched. number is the script's and
    // no item uses it.
    virtual bool GetInfo(const std::string& code, int number, std::string* text) = 0;
    // The named parameter, compared without regard to case.
    virtual std::string GetSysParameter(const std::string& name) = 0;
};
