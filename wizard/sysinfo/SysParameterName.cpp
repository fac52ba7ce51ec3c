/*
 * Turns a parameter's text name into its enum value by scanning a fixed table, ignoring case, and
 * falls back to Other when no entry matches.
 */
#include "SysParameterName.h"

#include <cctype>

namespace {

bool SameIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    // The casts matter because toupper is undefined for negative char values.
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together, or a prefix would match: "CPUTYPE" against "CPUTYPESPECIFIC"
    // leaves the loop at i = 7 with 'S' still unread.
    return i == a.size() && !b[i];
}

}  // namespace

SysParameterName FindSysParameterName(const std::string& name)
{
    static const struct {
        const char* text;
        SysParameterName name;
    } names[] = {
        {"HASMODEM", SysParameterName::HasModem},   {"MODEMSPD", SysParameterName::ModemSpeed},
        {"CPUTYPE", SysParameterName::CpuType},     {"CPUTYPESPECIFIC", SysParameterName::CpuTypeSpecific},
        {"MEMORY", SysParameterName::Memory},       {"VIDCARD", SysParameterName::VideoCard},
        {"SNDCARD", SysParameterName::SoundCard},   {"NETWORK", SysParameterName::Network},
        {"CPUSPD", SysParameterName::CpuSpeed},
    };
    for (const auto& n : names)
        if (SameIgnoringCase(name, n.text))
            return n.name;
    return SysParameterName::Other;
}
