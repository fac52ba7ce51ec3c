#include "SysInfoFormulas.h"

#include <cstdio>

std::uint64_t DriveSizeKilobytes(std::uint32_t bytesPerSector, std::uint32_t sectorsPerCluster,
                                 std::uint32_t totalClusters)
{
    // Whole KB per cluster times the clusters, plus the clusters' share of
    // the remainder: exact, and within 64 bits for any geometry.
    const std::uint64_t clusterBytes = static_cast<std::uint64_t>(bytesPerSector) * sectorsPerCluster;
    return clusterBytes / 1024 * totalClusters + clusterBytes % 1024 * totalClusters / 1024;
}

std::string DriveSizeBand(std::uint64_t kilobytes)
{
    if (kilobytes < 1000000)
        return "less than 1 GB";
    if (kilobytes < 2000000)
        return "1GB to 2GB";
    if (kilobytes < 4000000)
        return "2GB to 4GB";
    return "over 4GB";
}

std::string ScreenSizeText(int width, int height)
{
    char text[32];
    std::snprintf(text, sizeof text, "%i x %i", width, height);
    return text;
}

std::string OperatingSystemName(std::uint32_t platformId, std::uint32_t minorVersion)
{
    if (platformId == kPlatformWindows)
        return minorVersion > 0 ? "Windows 98" : "Windows 95";
    return "Windows NT";
}

std::string MemoryText(std::uint32_t totalPhysicalBytes)
{
    // The divisor is one below a megabyte, so an exact megabyte count
    // answers one more; the registrations have always carried it so.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(totalPhysicalBytes / 1048575u + 1));
    return text;
}

std::string ModemSpeedClass(std::uint32_t bearerModes, std::uint32_t maxDataRate)
{
    if (bearerModes & kBearerModeMultiUse)
        return "ISDN";
    if (maxDataRate < 28800)
        return "14.4";
    if (maxDataRate < 33600)
        return "28.8";
    if (maxDataRate < 56000)
        return "33.6";
    if (maxDataRate == 56000)
        return "56k";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", maxDataRate / 1000.0);
    return text;
}

std::uint32_t ClocksPerPass(std::uint32_t family)
{
    if (family <= 2)
        return 0;
    if (family == 3)
        return 115;
    if (family == 4)
        return 47;
    if (family == 5)
        return 43;
    if (family <= 11)
        return 38;
    return 0;
}
