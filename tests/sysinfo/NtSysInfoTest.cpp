// The NT-family answers (Wine's default), and what reads the processor.
#include "CpuInfo.h"
#include "CpuInstructions.h"
#include "DeviceTreeFixture.h"
#include "GetSysParameter.h"
#include "KvSysInfo.h"
#include "SysInfoFormulas.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The starting text tells a code that gets no answer, which leaves it alone, from one that is
// answered with "0" or an empty string.
std::string Info(const char* code)
{
    std::string text = "untouched";
    KvSysInfo().GetInfo(code, 0, &text);
    return text;
}

}  // namespace

TEST(NtFamily, EveryParameterIsEmpty)
{
    // With the tree in place there are devices and a speed to find, so the empty answers come from
    // the system family and not from an empty registry.
    DeviceTreeFixture tree;
    for (const char* name : {"HASMODEM", "MODEMSPD", "CPUTYPE", "CPUTYPESPECIFIC", "MEMORY", "VIDCARD", "SNDCARD",
                             "NETWORK", "CPUSPD", "cpuspd", "OTHER"}) {
        // Filled beforehand, so an empty result shows that the call wrote to the buffer.
        char answer[200] = "x";
        GetSysParameter(name, answer, sizeof answer);
        EXPECT_STREQ("", answer) << name;
    }
}

TEST(SysInfoItems, ExactTexts)
{
    EXPECT_EQ("Windows NT", Info("OSYS"));
    EXPECT_EQ("1024 x 768", Info("MNRZ"));   // the Xvfb screen the tests run on
    EXPECT_EQ("0", Info("CPUM"));
    EXPECT_EQ("0", Info("????"));
    EXPECT_EQ("1", Info("WP02"));
    EXPECT_EQ("1", Info("WP04"));
    EXPECT_EQ("0", Info("WP01"));   // no telephony here
    const std::string printer = Info("WP03");
    EXPECT_TRUE(printer == "0" || printer == "1") << printer;
    const std::string type = Info("CTYP");
    EXPECT_TRUE(type == "386" || type == "486" || type == "586") << type;
    EXPECT_EQ("untouched", Info("osys"));
    EXPECT_EQ("untouched", Info("CPU"));
    EXPECT_EQ("untouched", Info("NAME"));
}

TEST(SysInfoItems, DriveBandOfTheCurrentDrive)
{
    // A null directory means the drive of the current directory. The total is turned from bytes
    // into kilobytes before it is put into a band.
    ULARGE_INTEGER available, total, free;
    ASSERT_TRUE(GetDiskFreeSpaceExA(nullptr, &available, &total, &free));
    EXPECT_EQ(DriveSizeBand(total.QuadPart / 1024), Info("HDSZ"));
}

TEST(Processor, FamilyAndFeatures)
{
    // Stops the test here if CPUID is missing, since the family and feature checks below depend on
    // it.
    ASSERT_TRUE(CpuHasCpuid());
    const std::uint32_t family = GetCpuFamily();
    EXPECT_GE(family, 5u);
    EXPECT_LE(family, 15u);
    EXPECT_TRUE(GetCpuFeatures() & kCpuFeatureTimeStamp);
    // A processor with CPUID is past the 486 in what its flags allow.
    EXPECT_TRUE(FlagsHighBitsClearable());
    EXPECT_TRUE(AlignmentCheckToggles());
    const std::uint64_t a = ReadTimeStampCounter();
    EXPECT_GT(ReadTimeStampCounter(), a);
}

TEST(Processor, TimeStampMeasurementOnThisMachine)
{
    HANDLE thread = GetCurrentThread();
    // Two priorities are tried because a measurement that simply set the normal one at its end
    // would pass with the first alone.
    for (int priority : {THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_BELOW_NORMAL}) {
        ASSERT_TRUE(SetThreadPriority(thread, priority));
        int passes = 0;
        CpuSpeedResult r = MeasureCpuSpeedWithTimeStamp(&passes);
        EXPECT_EQ(priority, GetThreadPriority(thread));
        EXPECT_GE(passes, 3);
        EXPECT_LE(passes, kMaxSpeedPasses);
        EXPECT_GT(r.roundedMHz, 100u);
        EXPECT_LT(r.roundedMHz, 20000u);
    }
    // The loop ends below normal, and later tests run on this same thread.
    SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
}

TEST(Processor, TimingLoopOnThisMachine)
{
    // Modern processors run the loop in fewer clocks than the table's, so
    // the figure only has to be a speed at all; a fast one may finish the
    // loop inside a microsecond, which reads as "cannot be measured".
    CpuSpeedResult r = MeasureCpuSpeedWithTimingLoop(6);
    EXPECT_EQ(38u * kTimingLoopPasses, r.cycles);
    if (r.microseconds == 0)
        EXPECT_EQ(0u, r.roundedMHz);
    else
        EXPECT_GT(r.roundedMHz, 0u);
    EXPECT_EQ(0u, MeasureCpuSpeedWithTimingLoop(kUnknownCpuFamily).roundedMHz);
    EXPECT_EQ(0u, MeasureCpuSpeedWithTimingLoop(2).roundedMHz);
}

TEST(Processor, SpeedFromTheRegistryFigure)
{
    DeviceTreeFixture tree;
    // The registry figure wins while it exists. Once it is removed, the same call has to measure,
    // so only a plausible range can be expected.
    EXPECT_EQ(DeviceTreeFixture::kMHz, GetCpuSpeedMHz());
    tree.RemoveSpeedFigure();
    const std::uint32_t measured = GetCpuSpeedMHz();
    EXPECT_GT(measured, 100u);
    EXPECT_LT(measured, 20000u);
}
