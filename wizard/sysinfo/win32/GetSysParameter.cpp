/*
 * Answers one named system parameter as text. The name is mapped to an enum value, and the switch
 * sends it to the registry, the device search, the memory status, the processor speed or the
 * telephony questions. The buffer version wraps the string version and adds truncation and the
 * terminator. A platform check comes first and ends the call on NT-family systems.
 */
#include "GetSysParameter.h"

#include "CpuInfo.h"
#include "DeviceRegistry.h"
#include "LineCapabilities.h"
#include "SysInfoFormulas.h"
#include "SysParameterName.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Includes the terminator, so a device description keeps at most 199 characters.
constexpr std::size_t kAnswerChars = 200;

bool IsNtFamily()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == kPlatformNT;
}

std::string ProcessorValue(const char* name)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System\\CentralProcessor\\0", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return std::string();
    // A longer value is cut to the answer rather than refused.
    std::vector<char> value(1024);
    DWORD size = static_cast<DWORD>(value.size());
    DWORD type = 0;
    std::string text;
    // Registry strings need not be zero-terminated, so strnlen stops at the returned size; other
    // value types give empty text.
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ))
        text.assign(value.data(), strnlen(value.data(), size));
    RegCloseKey(key);
    return text;
}

std::string DeviceDescription(const char* className)
{
    char description[kAnswerChars];
    FindDeviceDescription(className, description, sizeof description);
    return description;
}

}  // namespace

std::string GetSysParameter(const std::string& name, LineCapabilities* lines)
{
    // Comes before the lookup, so here even an unknown name answers empty instead of "Unknown".
    if (IsNtFamily())
        return std::string();
    // Declared outside the switch because telephony may refer to it until the answer is built.
    NoTelephony none;
    LineCapabilities& telephony = lines ? *lines : none;
    switch (FindSysParameterName(name)) {
    case SysParameterName::HasModem:
        return HasModemAnswer(telephony);
    case SysParameterName::ModemSpeed:
        return ModemSpeedAnswer(telephony);
    case SysParameterName::CpuType:
        return ProcessorValue("VendorIdentifier");
    case SysParameterName::CpuTypeSpecific:
        return ProcessorValue("Identifier");
    case SysParameterName::Memory: {
        MEMORYSTATUS memory = {};
        memory.dwLength = sizeof memory;
        GlobalMemoryStatus(&memory);
        return MemoryText(static_cast<std::uint32_t>(memory.dwTotalPhys));
    }
    case SysParameterName::VideoCard:
        return DeviceDescription("DISPLAY");
    case SysParameterName::SoundCard:
        return DeviceDescription("MEDIA");
    case SysParameterName::CpuSpeed: {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(GetCpuSpeedMHz()));
        return text;
    }
    case SysParameterName::Network:
    case SysParameterName::Other:
        break;
    }
    return "Unknown";
}

void GetSysParameter(const char* name, char* buffer, std::size_t size, LineCapabilities* lines)
{
    if (size == 0)
        return;
    const std::string answer = GetSysParameter(std::string(name ? name : ""), lines);
    // With size 5, "Unknown" is cut to n = 4 and stored as "Unkn" plus the terminator; size 0 has
    // already returned, so size - 1 cannot wrap.
    const std::size_t n = answer.size() < size - 1 ? answer.size() : size - 1;
    std::memcpy(buffer, answer.data(), n);
    buffer[n] = '\0';
}
