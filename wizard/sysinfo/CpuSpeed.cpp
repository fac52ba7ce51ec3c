/*
 * Works out the processor speed in MHz as cycles per microsecond, either from the time-stamp
 * counter read against the performance counter or from the duration of a loop whose clock count is
 * known. MeasureWithTimeStamp repeats short passes until three in a row agree or the limit is
 * reached, then hands the summed cycles and microseconds to SpeedFromTotals.
 */
#include "CpuSpeed.h"

namespace {

constexpr std::uint64_t kSettleTicks = 50;
constexpr std::uint64_t kPassTicks = 1000;
// A counter that has not moved its 1000 ticks after this many reads is
// stuck; waiting on for it would hold the thread at time-critical priority.
constexpr std::uint64_t kMaxCounterReads = 1000000;

std::uint32_t Low32(std::uint64_t v)
{
    return static_cast<std::uint32_t>(v);
}

std::uint64_t Distance(std::uint32_t value, std::uint64_t sum)
{
    const std::uint64_t three = 3ull * value;
    // The values are unsigned, so the smaller is taken from the larger; the other way round would
    // wrap.
    return three > sum ? three - sum : sum - three;
}

}  // namespace

bool PassesAgree(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const std::uint64_t sum = std::uint64_t(a) + b + c;
    // Each value is compared in thirds, which avoids dividing for the mean, so a distance of 3 is
    // 1 MHz. 100, 101 and 102 sum to 303 and give 3, 0 and 3, which agree; 100, 100 and 103 give
    // 3, 3 and 6, which do not.
    return Distance(a, sum) <= 3 && Distance(b, sum) <= 3 && Distance(c, sum) <= 3;
}

std::uint32_t RoundedQuotient(std::uint64_t cycles, std::uint64_t microseconds)
{
    if (microseconds == 0)
        return 0;
    std::uint64_t q = cycles / microseconds;
    if (cycles % microseconds > microseconds / 2)
        ++q;
    return Low32(q);
}

std::uint64_t TicksToMicroseconds(std::uint64_t ticks, std::uint64_t frequency)
{
    // Taking a tenth of the frequency keeps the product below ten times smaller. At 1193182 Hz,
    // 1000 ticks become 100000000 / 119318 = 838 microseconds.
    const std::uint64_t tenth = frequency / 10;
    return tenth == 0 ? 0 : ticks * 100000 / tenth;
}

std::uint64_t RoundMicroseconds(std::uint64_t microseconds, std::uint64_t frequency)
{
    return frequency != 0 && microseconds % frequency > frequency / 2 ? microseconds + 1 : microseconds;
}

CpuSpeedResult SpeedFromTotals(std::uint64_t cycles, std::uint64_t microseconds)
{
    CpuSpeedResult r;
    r.cycles = Low32(cycles);
    r.microseconds = Low32(microseconds);
    // Without elapsed time both speeds stay 0, and the divisions below are avoided.
    if (microseconds == 0)
        return r;
    const std::uint64_t raw = cycles / microseconds;
    // For 26656 cycles in 100 microseconds raw is 266 and tenths 2665; the hundredths digit 6
    // lifts tenths to 2666, whose last digit 6 rounds the speed up to 267. With 26655 cycles it
    // stays 266.
    std::uint64_t tenths = cycles * 10 / microseconds;
    if (cycles * 100 / microseconds - tenths * 10 >= 6)
        ++tenths;
    r.rawMHz = Low32(raw);
    r.roundedMHz = Low32(tenths - raw * 10 >= 6 ? raw + 1 : raw);
    return r;
}

CpuSpeedResult MeasureWithTimeStamp(SpeedClock& clock, std::uint64_t frequency, int* passes)
{
    if (passes)
        *passes = 0;
    // TicksToMicroseconds would give 0 for such a frequency, so no pass is started.
    if (frequency / 10 == 0)
        return CpuSpeedResult();
    std::uint64_t totalCycles = 0, totalMicroseconds = 0;
    std::uint32_t last[3] = {0, 0, 0};
    for (int pass = 1; pass <= kMaxSpeedPasses; ++pass) {
        std::uint64_t t0 = clock.PerformanceCounter();
        const bool raised = clock.RaisePriority();
        // Start on a fresh tick, so the pass does not begin part-way into one.
        std::uint64_t t = t0, s0 = 0, reads = 0;
        // Both loops draw on the same count of reads, so a stalled counter ends the pass in either
        // one. The time stamp is read right after the counter to keep the pair close together.
        do {
            t = clock.PerformanceCounter();
            s0 = clock.TimeStamp();
        } while (t - t0 < kSettleTicks && ++reads < kMaxCounterReads);
        t0 = t;
        std::uint64_t s1 = 0;
        do {
            t = clock.PerformanceCounter();
            s1 = clock.TimeStamp();
        } while (t - t0 < kPassTicks && ++reads < kMaxCounterReads);
        // This comes before the check for a stuck counter, so the early return cannot leave the
        // thread at raised priority.
        if (raised)
            clock.RestorePriority();
        if (reads >= kMaxCounterReads)
            return CpuSpeedResult();

        const std::uint64_t microseconds = TicksToMicroseconds(t - t0, frequency);
        const std::uint64_t cycles = s1 - s0;
        // The totals take the time as counted; only this pass's figure,
        // which decides when to stop, is rounded.
        totalCycles += cycles;
        totalMicroseconds += microseconds;
        last[0] = last[1];
        last[1] = last[2];
        last[2] = RoundedQuotient(cycles, RoundMicroseconds(microseconds, frequency));
        if (passes)
            *passes = pass;
        // Before the third pass last still holds initial zeros, which must not enter the
        // comparison.
        if (pass >= 3 && PassesAgree(last[0], last[1], last[2]))
            break;
    }
    return SpeedFromTotals(totalCycles, totalMicroseconds);
}

CpuSpeedResult SpeedFromTimingLoop(std::uint32_t clocksPerPass, std::uint64_t smallestTicks,
                                   std::uint64_t frequency)
{
    CpuSpeedResult r;
    const std::uint64_t cycles = std::uint64_t(clocksPerPass) * kTimingLoopPasses;
    const std::uint64_t microseconds = RoundMicroseconds(TicksToMicroseconds(smallestTicks, frequency), frequency);
    r.cycles = Low32(cycles);
    r.microseconds = Low32(microseconds);
    if (microseconds == 0)
        return r;
    r.rawMHz = Low32(cycles / microseconds);
    // 43 clocks per pass make 172000 cycles; over 1725 microseconds the raw speed is 99, and the
    // remainder 1225 exceeds 862, so the rounded one is 100.
    r.roundedMHz = RoundedQuotient(cycles, microseconds);
    return r;
}
