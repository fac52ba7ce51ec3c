/*
 * Builds a small device tree in the registry and replaces the processor values, so that tests get
 * known answers from code that reads them. A device key under Enum names its driver, and that name
 * is the path below Services\Class where the driver's description is stored. The constructor saves
 * the processor values before it overwrites them, and the destructor writes them back after
 * deleting the tree, which also undoes RemoveSpeedFigure.
 */
#include "DeviceTreeFixture.h"

#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

namespace {

const char kProcessor[] = "Hardware\\Description\\System\\CentralProcessor\\0";

// Creates the key with any missing parents, so callers need not build the path step by step. A
// failed assertion leaves only this helper; the constructor carries on with the next value.
void SetText(const std::string& path, const char* name, const std::string& value)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr))
        << path;
    // The size of a REG_SZ value includes the terminating zero, hence the extra byte.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void Device(const std::string& path, const char* deviceClass, const char* description, const char* driver)
{
    SetText(path, "Class", deviceClass);
    SetText(path, "DeviceDesc", description);
    SetText(path, "Driver", driver);
}

}  // namespace

DeviceTreeFixture::DeviceTreeFixture()
{
    // Enumeration order is the order the keys sort in: the joysticks come
    // first and must be passed over.
    Device("Enum\\PCI\\VEN_1102&DEV_0002\\A0", "MEDIA", "Creative Gameport Joystick", "MEDIA\\0001");
    // A description longer than its 50-byte buffer is still looked at.
    Device("Enum\\PCI\\VEN_1102&DEV_0002\\A1", "MEDIA",
           "Creative Gameport Joystick for the legacy game port of the sound card", "MEDIA\\0001");
    // The class is in lower case here and in capitals on the joysticks, so a reader has to ignore
    // case to find this device. Its driver MEDIA\0000 leads to the kSound description below.
    Device("Enum\\PCI\\VEN_1102&DEV_0002\\B0", "media", "Creative Sound PCI", "MEDIA\\0000");
    Device("Enum\\PCI\\VEN_8086&DEV_7110\\00", "System", "PCI to ISA bridge", "SYSTEM\\0001");
    Device("Enum\\BIOS\\*PNP0900\\0000", "Display", "Standard VGA", "DISPLAY\\0000");
    // A device whose driver has no description.
    Device("Enum\\BIOS\\*PNP0C01\\0000", "Monitor", "Plug and Play Monitor", "MONITOR\\0000");
    SetText("System\\CurrentControlSet\\Services\\Class\\MEDIA\\0000", "DriverDesc", kSound);
    SetText("System\\CurrentControlSet\\Services\\Class\\MEDIA\\0001", "DriverDesc", "Gameport Joystick");
    SetText("System\\CurrentControlSet\\Services\\Class\\DISPLAY\\0000", "DriverDesc", kVideo);

    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProcessor, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        // A constructor cannot use the ASSERT macros, which return a value-less result, so the
        // failure is recorded by hand. processor_ stays empty then, and the destructor has nothing
        // to put back.
        ADD_FAILURE() << "no processor key";
        return;
    }
    // Has to run before the writes below, or the fixture's own values would be saved as the
    // originals.
    for (const char* name : {"VendorIdentifier", "Identifier", "~MHz"}) {
        Saved s{name, false, 0, std::string(1024, '\0')};
        DWORD size = static_cast<DWORD>(s.bytes.size());
        DWORD type = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&s.bytes[0]), &size) == ERROR_SUCCESS) {
            s.present = true;
            s.type = type;
            // Cut to the bytes really read, so that the destructor writes back the same length and
            // not the whole buffer.
            s.bytes.resize(size);
        }
        processor_.push_back(s);
    }
    RegSetValueExA(key, "VendorIdentifier", 0, REG_SZ, reinterpret_cast<const BYTE*>(kVendor),
                   static_cast<DWORD>(strlen(kVendor) + 1));
    RegSetValueExA(key, "Identifier", 0, REG_SZ, reinterpret_cast<const BYTE*>(kIdentifier),
                   static_cast<DWORD>(strlen(kIdentifier) + 1));
    DWORD mhz = kMHz;
    RegSetValueExA(key, "~MHz", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mhz), sizeof mhz);
    RegCloseKey(key);
}

void DeviceTreeFixture::RemoveSpeedFigure()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProcessor, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, "~MHz");
    RegCloseKey(key);
}

DeviceTreeFixture::~DeviceTreeFixture()
{
    // SHDeleteKeyA removes a key with everything below it, which RegDeleteKeyA does not do on the
    // NT family. Parents such as Enum\PCI stay.
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Enum\\PCI\\VEN_1102&DEV_0002");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Enum\\PCI\\VEN_8086&DEV_7110");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Enum\\BIOS\\*PNP0900");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Enum\\BIOS\\*PNP0C01");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\MEDIA");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\DISPLAY");
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProcessor, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    for (const Saved& s : processor_) {
        // A value that was not there before is deleted instead of written back. If
        // RemoveSpeedFigure has already taken it, the delete merely returns an error.
        if (s.present)
            RegSetValueExA(key, s.name.c_str(), 0, s.type, reinterpret_cast<const BYTE*>(s.bytes.data()),
                           static_cast<DWORD>(s.bytes.size()));
        else
            RegDeleteValueA(key, s.name.c_str());
    }
    RegCloseKey(key);
}
