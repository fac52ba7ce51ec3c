#pragma once
#include "CommandLine.h"

class FieldList;

// The wizard's own arguments: "language=", "FLAGS=" and TAG=value headers,
// each argument split at '/'.
class KvCommandLineInfo : public CommandLineInfo {
public:
    // headers receives TAG=value arguments; null disables them.
    explicit KvCommandLineInfo(FieldList* headers) : headers_(headers) {}

    void ParseParam(const char* param, bool flag, bool last) override;
    virtual void GetLaunchFlags(std::string* out) const;
    virtual void GetLanguage(std::string* out) const;

private:
    FieldList* headers_;
    std::string launchFlags_;
    std::string language_;
};
