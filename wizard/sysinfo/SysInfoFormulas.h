#pragma once
#include <cstdint>
#include <string>

// The arithmetic behind the facts about the computer, fed by the numbers
// the system reports, so that it can be checked without the system.

// Total size of a drive in KB from its geometry, in 64 bits: a large
// drive's byte count does not fit in 32.
std::uint64_t DriveSizeKilobytes(std::uint32_t bytesPerSector, std::uint32_t sectorsPerCluster,
                                 std::uint32_t totalClusters);
// The size band of a drive of that many KB. A drive of exactly 1,000,000,
// 2,000,000 or 4,000,000 KB belongs to the band above it: a band's lower
// bound is the first size it holds.
std::string DriveSizeBand(std::uint64_t kilobytes);

// "%i x %i": the primary screen's width and height.
std::string ScreenSizeText(int width, int height);

// The system's platform identifiers.
constexpr std::uint32_t kPlatformWin32s = 0;
constexpr std::uint32_t kPlatformWindows = 1;   // the 95 family
constexpr std::uint32_t kPlatformNT = 2;
std::string OperatingSystemName(std::uint32_t platformId, std::uint32_t minorVersion);

// Installed memory in MB as the registration reports it: bytes / 1048575 + 1.
std::string MemoryText(std::uint32_t totalPhysicalBytes);

// The line device's multi-use bearer mode: an ISDN line.
constexpr std::uint32_t kBearerModeMultiUse = 0x4;
// The speed class of a line device from its bearer modes and maximum data
// rate in bit/s: "ISDN", "14.4", "28.8", "33.6", "56k", or above 56000 the
// rate in kbit/s with one decimal.
std::string ModemSpeedClass(std::uint32_t bearerModes, std::uint32_t maxDataRate);

// Processor clocks one pass of the timing loop takes, by processor family;
// 0 where the family is unknown (the loop then cannot give a speed).
std::uint32_t ClocksPerPass(std::uint32_t family);
