#pragma once
#include <cstdint>

// The processor speed as measured: cycles counted, elapsed microseconds,
// raw MHz (cycles / microseconds) and the rounded MHz that is reported.
struct CpuSpeedResult {
    std::uint32_t cycles = 0;
    std::uint32_t microseconds = 0;
    std::uint32_t rawMHz = 0;
    std::uint32_t roundedMHz = 0;
};

// What the time-stamp counter measurement reads of the system.
class SpeedClock {
public:
    virtual ~SpeedClock() = default;
    virtual std::uint64_t PerformanceCounter() = 0;
    virtual std::uint64_t TimeStamp() = 0;
    // Reads the thread's priority and, when that worked, raises it to time
    // critical; false when the priority could not be read (nothing changed).
    virtual bool RaisePriority() = 0;
    // Puts back the priority RaisePriority read.
    virtual void RestorePriority() = 0;
};

// At most this many passes; each pass counts about 1050 performance-counter
// ticks at raised priority.
constexpr int kMaxSpeedPasses = 20;

// Whether three consecutive passes agree: each within 3 MHz of their mean.
bool PassesAgree(std::uint32_t a, std::uint32_t b, std::uint32_t c);

// cycles / microseconds, plus 1 when the remainder exceeds half the
// microseconds; 0 when no time was measured.
std::uint32_t RoundedQuotient(std::uint64_t cycles, std::uint64_t microseconds);

// Performance-counter ticks to microseconds at frequency f: ticks × 100000
// / (f / 10); 0 when f / 10 is 0.
std::uint64_t TicksToMicroseconds(std::uint64_t ticks, std::uint64_t frequency);
// Adds one when (microseconds mod f) exceeds f / 2.
std::uint64_t RoundMicroseconds(std::uint64_t microseconds, std::uint64_t frequency);

// The final figures from the totals of all passes: raw MHz, and rounded up
// when the tenths digit (itself rounded on the hundredths) is 6 or more.
CpuSpeedResult SpeedFromTotals(std::uint64_t cycles, std::uint64_t microseconds);

// Measures with the time-stamp counter against the performance counter of
// the given frequency; all zero when the frequency is too low to count
// microseconds (below 10 Hz, which includes "not available") or when the
// counter stops moving. passes, when given, receives how many passes ran.
CpuSpeedResult MeasureWithTimeStamp(SpeedClock& clock, std::uint64_t frequency, int* passes = nullptr);

// The timing-loop figures: the loop of 4000 passes took smallestTicks at
// frequency f on a processor taking clocksPerPass per pass.
CpuSpeedResult SpeedFromTimingLoop(std::uint32_t clocksPerPass, std::uint64_t smallestTicks,
                                   std::uint64_t frequency);
constexpr std::uint32_t kTimingLoopPasses = 4000;
constexpr int kTimingLoopRuns = 10;
