/*
 * Pins down the calculations and wordings behind the system-information answers with fixed inputs,
 * so no real drive, processor or modem is consulted. Most tests walk a table of inputs and
 * expected results through one function and append the input to a failure message. The modem
 * answers need an object to question, so FixedLines stands in for the telephone lines and the test
 * changes its fields between calls.
 */
#include "LineCapabilities.h"
#include "SysInfoFormulas.h"
#include "SysParameterName.h"

#include <gtest/gtest.h>

// Each band includes its lower limit and counts a gigabyte as 1,000,000 KB: 999999 is still "less
// than 1 GB", 1000000 is already "1GB to 2GB". The largest 64-bit value must land in the top band.
TEST(DriveSize, BandsByKilobytes)
{
    const struct {
        std::uint64_t kb;
        const char* band;
    } cases[] = {
        {0, "less than 1 GB"},          {500000, "less than 1 GB"}, {999999, "less than 1 GB"},
        {1000000, "1GB to 2GB"},        {1500000, "1GB to 2GB"},    {1999999, "1GB to 2GB"},
        {2000000, "2GB to 4GB"},        {3999999, "2GB to 4GB"},    {4000000, "over 4GB"},
        {8000000, "over 4GB"},          {~std::uint64_t(0), "over 4GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.band, DriveSizeBand(c.kb)) << c.kb;
}

// The three factors are 32 bits wide, but their product must be formed in 64. In the third row
// 4096 * 128 bytes make 512 KB per cluster, times 0xFFFFFFFF clusters. In the last, 1536 bytes
// give 1 KB.
TEST(DriveSize, KilobytesWithoutOverflow)
{
    const struct {
        std::uint32_t bytesPerSector, sectorsPerCluster, clusters;
        std::uint64_t kb;
    } cases[] = {
        {512, 8, 125000, 500000},                          // 500,000 KB: below 1 GB
        {512, 64, 2000000, 64000000},                      // 64 GB: past 32 bits in bytes
        {4096, 128, 0xFFFFFFFFu, 0xFFFFFFFFull * 512},     // the largest cluster count
        {512, 1, 3, 1},                                    // part of a KB is dropped
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kb, DriveSizeKilobytes(c.bytesPerSector, c.sectorsPerCluster, c.clusters)) << c.clusters;
}

TEST(ScreenSize, WidthBySpaceXSpaceHeight)
{
    EXPECT_EQ("1024 x 768", ScreenSizeText(1024, 768));
    EXPECT_EQ("640 x 480", ScreenSizeText(640, 480));
}

// The minor version matters only for kPlatformWindows, where 0 means 95 and both 10 and 90 mean
// 98. The other platforms, kPlatformWin32s included, give "Windows NT".
TEST(OperatingSystem, NamedByFamilyAndMinorVersion)
{
    const struct {
        std::uint32_t platform, minor;
        const char* name;
    } cases[] = {
        {kPlatformWindows, 0, "Windows 95"}, {kPlatformWindows, 10, "Windows 98"}, {kPlatformWindows, 90, "Windows 98"},
        {kPlatformNT, 0, "Windows NT"},      {kPlatformNT, 1, "Windows NT"},       {kPlatformWin32s, 0, "Windows NT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, OperatingSystemName(c.platform, c.minor)) << c.platform << "." << c.minor;
}

TEST(Memory, MegabytesAsReported)
{
    // 66519040 bytes are about 63.4 MB and read as 64, while exactly 64 MB reads as 65.
    EXPECT_EQ("64", MemoryText(66519040));
    EXPECT_EQ("65", MemoryText(67108864));
    EXPECT_EQ("1", MemoryText(0));
    // Truncating division by 1048576 plus one would give 4096 here, so that shortcut does not
    // reproduce the expected figure.
    EXPECT_EQ("4097", MemoryText(0xFFFFFFFFu));
}

// The multi-use bearer bit decides first, even with other bits set, and the rate is then ignored.
// Otherwise rates below 56000 fall to the class beneath them, with 14.4 as the lowest. Exactly
// 56000 is "56k", and higher rates are written in thousands with one decimal.
TEST(ModemSpeed, Classes)
{
    const struct {
        std::uint32_t bearer, rate;
        const char* speed;
    } cases[] = {
        {0, 9600, "14.4"},   {0, 14400, "14.4"},  {0, 28799, "14.4"}, {0, 28800, "28.8"},
        {0, 33599, "28.8"},  {0, 33600, "33.6"},  {0, 55999, "33.6"}, {0, 56000, "56k"},
        {0, 64000, "64.0"},  {0, 56050, "56.0"},  {0, 128000, "128.0"},
        {kBearerModeMultiUse, 64000, "ISDN"},     {kBearerModeMultiUse | 0x1, 9600, "ISDN"},
        {0x1 | 0x2, 33600, "33.6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.speed, ModemSpeedClass(c.bearer, c.rate)) << c.bearer << " " << c.rate;
}

TEST(TimingLoop, ClocksPerPassByFamily)
{
    // The index is the processor family: 3 takes 115 clocks, 4 takes 47, 5 takes 43, and 6 to 11
    // share 38. Zero marks a family without a figure.
    const std::uint32_t expected[] = {0, 0, 0, 115, 47, 43, 38, 38, 38, 38, 38, 38, 0, 0};
    for (std::uint32_t family = 0; family < sizeof expected / sizeof expected[0]; ++family)
        EXPECT_EQ(expected[family], ClocksPerPass(family)) << family;
    EXPECT_EQ(0u, ClocksPerPass(0xFFFF));
}

// The whole name must match. Accepting a prefix would confuse CPUTYPE with CPUTYPESPECIFIC and let
// VIDCAR through.
TEST(SysParameterNames, IgnoreCaseOnly)
{
    const struct {
        const char* text;
        SysParameterName name;
    } cases[] = {
        {"VIDCARD", SysParameterName::VideoCard}, {"VidCard", SysParameterName::VideoCard},
        {"vidcard", SysParameterName::VideoCard}, {"VIDCAR", SysParameterName::Other},
        {"VIDCARDS", SysParameterName::Other},    {"", SysParameterName::Other},
        {"cputype", SysParameterName::CpuType},   {"CPUTYPESPECIFIC", SysParameterName::CpuTypeSpecific},
        {"CpuSpd", SysParameterName::CpuSpeed},   {"hasmodem", SysParameterName::HasModem},
        {"ModemSpd", SysParameterName::ModemSpeed}, {"memory", SysParameterName::Memory},
        {"SndCard", SysParameterName::SoundCard}, {"NETWORK", SysParameterName::Network},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, FindSysParameterName(c.text)) << c.text;
}

namespace {
// Answers from its public fields, so a test can alter one condition at a time. The out-parameters
// are filled even when the call reports failure, which shows whether a caller heeds the return
// value.
struct FixedLines : LineCapabilities {
    bool started = true;
    std::uint32_t count = 1;
    bool capsRead = true;
    std::uint32_t bearer = 0, rate = 33600;
    bool CountLineDevices(std::uint32_t* n) override
    {
        *n = count;
        return started;
    }
    bool LineZeroCapabilities(std::uint32_t* b, std::uint32_t* r) override
    {
        *b = bearer;
        *r = rate;
        return capsRead;
    }
    // Stays false throughout, so the "Yes" expected below cannot depend on opening a line.
    bool CanOpenDataModemLine() override { return false; }
};
}  // namespace

// The changes to lines add up from step to step, so the order of these statements matters.
TEST(ModemAnswers, FromTheLines)
{
    FixedLines lines;
    EXPECT_EQ("Yes", HasModemAnswer(lines));
    EXPECT_EQ("33.6", ModemSpeedAnswer(lines));
    lines.capsRead = false;
    EXPECT_EQ("", ModemSpeedAnswer(lines));
    lines.count = 0;
    EXPECT_EQ("No", HasModemAnswer(lines));
    // Capabilities can be read again, so the empty speed now comes from the device count of 0
    // alone.
    lines.capsRead = true;
    EXPECT_EQ("", ModemSpeedAnswer(lines));
    // Failing to start gives an empty answer, not "No": unknown is kept apart from a count of
    // zero.
    lines.started = false;
    EXPECT_EQ("", HasModemAnswer(lines));
    NoTelephony none;
    EXPECT_EQ("", HasModemAnswer(none));
    EXPECT_EQ("", ModemSpeedAnswer(none));
}
