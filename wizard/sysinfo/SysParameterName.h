#pragma once
#include <string>

// The system parameters SYSPARAMETER can ask for.
enum class SysParameterName {
    HasModem,         // "HASMODEM"
    ModemSpeed,       // "MODEMSPD"
    CpuType,          // "CPUTYPE"
    CpuTypeSpecific,  // "CPUTYPESPECIFIC"
    Memory,           // "MEMORY"
    VideoCard,        // "VIDCARD"
    SoundCard,        // "SNDCARD"
    Network,          // "NETWORK"
    CpuSpeed,         // "CPUSPD"
    Other,            // any other name: "Unknown"
};

// The parameter of that name, compared without regard to case.
SysParameterName FindSysParameterName(const std::string& name);
