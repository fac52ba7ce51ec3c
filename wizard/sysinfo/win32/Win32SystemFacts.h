#pragma once
#include "KvSysInfo.h"
#include "LineCapabilities.h"
#include "SystemFacts.h"

// The computer's facts as Windows reports them. Without a telephony binding
// the lines answer as a system without telephony.
class Win32SystemFacts : public SystemFacts {
public:
    explicit Win32SystemFacts(LineCapabilities* lines = nullptr) : lines_(lines ? lines : &none_), info_(lines_) {}

    bool GetInfo(const std::string& code, int number, std::string* text) override;
    std::string GetSysParameter(const std::string& name) override;

private:
    NoTelephony none_;
    LineCapabilities* lines_;
    KvSysInfo info_;
};
