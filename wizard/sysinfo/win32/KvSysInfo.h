#pragma once
#include <string>

class LineCapabilities;

// The facts SYSTEMINFO asks for by their four-character codes.
class KvSysInfo {
public:
    // lines answers "WP01"; without it no data-modem line can be opened.
    explicit KvSysInfo(LineCapabilities* lines = nullptr) : lines_(lines) {}
    virtual ~KvSysInfo() = default;

    // The item of code (exact, case-sensitive); false for a code without
    // one. number is the script's; no item uses it.
    bool GetInfo(const std::string& code, int number, std::string* text);

private:
    std::string no_ = "0";
    std::string yes_ = "1";
    LineCapabilities* lines_;
};
