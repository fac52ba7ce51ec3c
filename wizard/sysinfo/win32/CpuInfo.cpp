/*
 * Works out the processor's family, feature flags and speed. A speed stored in the registry is
 * preferred; otherwise the feature flags decide on the time-stamp measurement, and failing that
 * the family decides whether the timing loop can be used. Both measurements are scaled by the
 * performance counter's frequency.
 */
#include "CpuInfo.h"

#include "CpuInstructions.h"
#include "SysInfoFormulas.h"

#include <windows.h>

namespace {

const char kProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

std::uint64_t PerformanceFrequency()
{
    // Zero stands for a missing counter; MeasureCpuSpeedWithTimingLoop gives up on it.
    LARGE_INTEGER f;
    return QueryPerformanceFrequency(&f) && f.QuadPart > 0 ? std::uint64_t(f.QuadPart) : 0;
}

std::uint64_t PerformanceCount()
{
    LARGE_INTEGER c;
    return QueryPerformanceCounter(&c) ? std::uint64_t(c.QuadPart) : 0;
}

// The calling thread's clocks; the priority it raises is always put back.
class ThreadSpeedClock : public SpeedClock {
public:
    std::uint64_t PerformanceCounter() override { return PerformanceCount(); }
    std::uint64_t TimeStamp() override { return ReadTimeStampCounter(); }
    bool RaisePriority() override
    {
        // RestorePriority puts back what is saved here, so it belongs only after a call that
        // returned true.
        saved_ = GetThreadPriority(GetCurrentThread());
        if (saved_ == THREAD_PRIORITY_ERROR_RETURN)
            return false;
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        return true;
    }
    void RestorePriority() override { SetThreadPriority(GetCurrentThread(), saved_); }

private:
    int saved_ = THREAD_PRIORITY_NORMAL;
};

bool ReadRegistrySpeed(std::uint32_t* mhz)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProcessorKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    bool found = false;
    for (const char* name : {"~MHz", "~Mhz", "~mhz"}) {
        // The query overwrites size, so each pass sets it again; a value counts only if it fills
        // all four bytes.
        DWORD value = 0, size = sizeof value, type = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
            size == sizeof value) {
            *mhz = value;
            found = true;
            break;
        }
    }
    RegCloseKey(key);
    return found;
}

}  // namespace

std::uint32_t GetCpuFamily()
{
    if (CpuHasCpuid()) {
        std::uint32_t regs[4];
        CpuId(0, regs);
        // Leaf 0 returns the highest supported leaf in EAX, which must be checked before leaf 1 is
        // asked for.
        if (regs[0] < 1)
            return kUnknownCpuFamily;
        CpuId(1, regs);
        // A signature of 0x673 gives 6: the shift drops the low eight bits and the mask drops the
        // fields above the family.
        return (regs[0] >> 8) & 0xF;
    }
    // Each test separates one class from the later ones, oldest first, so the order decides the
    // answer.
    if (!FlagsHighBitsClearable())
        return 0;
    if (!FlagsHighBitsSettable())
        return 2;
    if (!AlignmentCheckToggles())
        return 3;
    return 4;
}

std::uint32_t GetCpuFeatures()
{
    if (!CpuHasCpuid())
        return 0;
    std::uint32_t regs[4];
    CpuId(0, regs);
    if (regs[0] < 1)
        return 0;
    CpuId(1, regs);
    return regs[3];
}

CpuSpeedResult MeasureCpuSpeedWithTimeStamp(int* passes)
{
    ThreadSpeedClock clock;
    return MeasureWithTimeStamp(clock, PerformanceFrequency(), passes);
}

CpuSpeedResult MeasureCpuSpeedWithTimingLoop(std::uint32_t family)
{
    const std::uint64_t frequency = PerformanceFrequency();
    const std::uint32_t clocks = ClocksPerPass(family);
    if (frequency == 0 || clocks == 0)
        return CpuSpeedResult();
    // Starts at the largest value so the first run can replace it; the shortest run is kept
    // because interruptions only lengthen a run.
    std::uint64_t smallest = ~std::uint64_t(0);
    for (int run = 0; run < kTimingLoopRuns; ++run) {
        const std::uint64_t start = PerformanceCount();
        RunBitScanLoop(kTimingLoopPasses);
        const std::uint64_t elapsed = PerformanceCount() - start;
        if (elapsed < smallest)
            smallest = elapsed;
    }
    return SpeedFromTimingLoop(clocks, smallest, frequency);
}

std::uint32_t GetCpuSpeedMHz()
{
    std::uint32_t mhz = 0;
    if (ReadRegistrySpeed(&mhz))
        return mhz;
    if (GetCpuFeatures() & kCpuFeatureTimeStamp)
        return MeasureCpuSpeedWithTimeStamp().roundedMHz;
    const std::uint32_t family = GetCpuFamily();
    // The unknown marker 0xFFFF is also at least 3, so it needs its own test.
    if (family >= 3 && family != kUnknownCpuFamily)
        return MeasureCpuSpeedWithTimingLoop(family).roundedMHz;
    return 0;
}
