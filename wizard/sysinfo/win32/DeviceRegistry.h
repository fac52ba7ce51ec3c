#pragma once
#include <cstddef>

// The description of the first device of a class ("DISPLAY", "MEDIA") in the
// 95-family device registry: found under Enum\PCI, else Enum\BIOS (a device
// whose description names a joystick is passed over), described by its
// driver's "DriverDesc". "Unknown" when no device of the class is listed or
// its driver has no description. The answer is cut to the buffer.
void FindDeviceDescription(const char* className, char* buffer, std::size_t size);
