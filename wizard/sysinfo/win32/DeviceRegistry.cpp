#include "DeviceRegistry.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kClassBytes = 30;
constexpr DWORD kDescriptionBytes = 50;
constexpr DWORD kDriverBytes = 20;
// A driver's description is cut to the answer's buffer rather than refused.
constexpr DWORD kDriverDescriptionBytes = 1024;

// A string value of at most limit bytes; false when missing or longer.
bool ReadText(HKEY key, const char* name, DWORD limit, std::string* text)
{
    std::vector<char> value(limit);
    DWORD size = limit;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
        return false;
    *text = std::string(value.data(), strnlen(value.data(), size));
    return true;
}

// The first limit - 1 characters of a string value, as a buffer of limit
// bytes holds them; false when missing.
bool ReadLeadingText(HKEY key, const char* name, DWORD limit, std::string* text)
{
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    std::vector<char> value(size + 1, '\0');
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
        return false;
    *text = std::string(value.data(), strnlen(value.data(), size)).substr(0, limit - 1);
    return true;
}

bool SameIgnoringCase(const std::string& a, const char* b)
{
    return lstrcmpiA(a.c_str(), b) == 0;
}

// One device key: its class matches and it is no joystick; driver receives
// its "Driver" value.
bool IsWantedDevice(HKEY device, const char* className, std::string* driver)
{
    std::string deviceClass, description;
    if (!ReadText(device, "Class", kClassBytes, &deviceClass) || !SameIgnoringCase(deviceClass, className))
        return false;
    // A longer description is looked at as far as its buffer reaches.
    ReadLeadingText(device, "DeviceDesc", kDescriptionBytes, &description);
    // A game port's joystick is listed with the sound hardware.
    if (description.find("Joystick") != std::string::npos)
        return false;
    driver->clear();
    ReadText(device, "Driver", kDriverBytes, driver);
    return true;
}

bool SearchBus(const char* bus, const char* className, std::string* driver)
{
    HKEY root;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, bus, 0, KEY_READ, &root) != ERROR_SUCCESS)
        return false;
    bool found = false;
    char name[MAX_PATH + 1];
    for (DWORD i = 0; !found && RegEnumKeyA(root, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
        HKEY kind;
        if (RegOpenKeyExA(root, name, 0, KEY_READ, &kind) != ERROR_SUCCESS)
            continue;
        char instance[MAX_PATH + 1];
        for (DWORD j = 0; !found && RegEnumKeyA(kind, j, instance, sizeof instance) == ERROR_SUCCESS; ++j) {
            HKEY device;
            if (RegOpenKeyExA(kind, instance, 0, KEY_READ, &device) != ERROR_SUCCESS)
                continue;
            found = IsWantedDevice(device, className, driver);
            RegCloseKey(device);
        }
        RegCloseKey(kind);
    }
    RegCloseKey(root);
    return found;
}

}  // namespace

void FindDeviceDescription(const char* className, char* buffer, std::size_t size)
{
    if (size == 0)
        return;
    std::string answer = "Unknown";
    std::string driver;
    if (SearchBus("Enum\\PCI", className, &driver) || SearchBus("Enum\\BIOS", className, &driver)) {
        const std::string path = "System\\CurrentControlSet\\Services\\Class\\" + driver;
        HKEY key;
        if (!driver.empty() && RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            std::string description;
            if (ReadText(key, "DriverDesc", kDriverDescriptionBytes, &description) && !description.empty())
                answer = description;
            RegCloseKey(key);
        }
    }
    const std::size_t n = answer.size() < size - 1 ? answer.size() : size - 1;
    std::memcpy(buffer, answer.data(), n);
    buffer[n] = '\0';
}
