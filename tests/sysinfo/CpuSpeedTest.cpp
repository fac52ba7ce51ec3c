/*
 * Checks the processor speed measurement against a scripted clock, so that the speed of each pass
 * is chosen by the test and not by the machine. MeasureWithTimeStamp reads the counters and
 * brackets a pass with raising and restoring the priority; the restoring is what moves the script
 * on to its next figure. The arithmetic tests then feed plain numbers to the helpers, whose
 * rounding also explains the speeds expected of the scripted passes.
 */
#include "CpuSpeed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A processor whose pass n runs at mhz[n] (the last figure repeating),
// against a performance counter of 1 MHz that ticks once per read.
class ScriptedClock : public SpeedClock {
public:
    // The list needs at least one figure, because the last one is found at size minus one.
    explicit ScriptedClock(std::vector<std::uint32_t> mhz) : mhz_(std::move(mhz)) {}

    std::uint64_t PerformanceCounter() override
    {
        if (!stuck)
            ++counter_;
        // The cycles advance here and not in TimeStamp, even while the counter is stuck. At 200
        // MHz, 1000 reads give 1000 µs and 200,000 cycles, which is 200 again.
        stamp_ += mhz_[pass_ < mhz_.size() ? pass_ : mhz_.size() - 1];
        return counter_;
    }
    std::uint64_t TimeStamp() override { return stamp_; }
    bool RaisePriority() override
    {
        // Counted before the readable check, so passes without priority control show up too.
        ++passesStarted;
        if (!priorityReadable)
            return false;
        EXPECT_FALSE(raised) << "raised twice";
        raised = true;
        return true;
    }
    void RestorePriority() override
    {
        EXPECT_TRUE(raised) << "restored without raising";
        raised = false;
        ++pass_;
    }

    bool priorityReadable = true;
    bool stuck = false;
    bool raised = false;
    int passesStarted = 0;

private:
    std::vector<std::uint32_t> mhz_;
    std::size_t pass_ = 0;
    std::uint64_t counter_ = 1000000;
    std::uint64_t stamp_ = 0;
};

constexpr std::uint64_t kMegahertz = 1000000;

}  // namespace

TEST(TimeStampMeasurement, StopsWhenThreePassesAgree)
{
    // Three passes in a row agree when each lies less than 2 from their mean. For 2997, 3000,
    // 3003, 3000 the first three are off by 3, the next two groups have mean 3001 with 3003 off by
    // 2, and only passes 4 to 6, all 3000, agree.
    const struct {
        std::vector<std::uint32_t> mhz;
        int passes;
        std::uint32_t rounded;
    } cases[] = {
        {{199, 200, 201}, 3, 200},
        {{200, 200, 200}, 3, 200},
        {{198, 200, 202, 201}, 4, 200},          // 198 lies 6/3 from the mean: one more pass
        {{150, 199, 200, 201}, 4, 187},          // the first pass still counts in the totals
        {{100, 200}, kMaxSpeedPasses, 150},     // never agreeing: twenty passes
        {{2999, 3000, 3001}, 3, 3000},
        {{2997, 3000, 3003, 3000}, 6, 3000},      // within 3 of the mean, not of a ratio
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> script = c.mhz;
        // Without this the last figure would repeat, and 100, 200, 200, 200 would agree at the
        // fourth pass.
        if (script.size() == 2)   // alternate for ever
            for (int i = 2; i < kMaxSpeedPasses; ++i)
                script.push_back(script[i % 2]);
        ScriptedClock clock(script);
        int passes = 0;
        CpuSpeedResult r = MeasureWithTimeStamp(clock, kMegahertz, &passes);
        EXPECT_EQ(c.passes, passes) << c.mhz[0];
        EXPECT_EQ(c.rounded, r.roundedMHz) << c.mhz[0];
        EXPECT_EQ(1000u * passes, r.microseconds) << c.mhz[0];
        EXPECT_FALSE(clock.raised) << c.mhz[0];
    }
}

TEST(TimeStampMeasurement, WithoutAReadablePriorityNothingIsRestored)
{
    ScriptedClock clock({300});
    clock.priorityReadable = false;
    int passes = 0;
    CpuSpeedResult r = MeasureWithTimeStamp(clock, kMegahertz, &passes);
    EXPECT_EQ(3, passes);
    EXPECT_EQ(300u, r.roundedMHz);
    EXPECT_FALSE(clock.raised);
}

TEST(TimeStampMeasurement, NoUsableCounterGivesZero)
{
    for (std::uint64_t frequency : {0ull, 1ull, 9ull}) {
        ScriptedClock clock({300});
        // Starts at -1 so that the 0 expected below must have been written by the call.
        int passes = -1;
        CpuSpeedResult r = MeasureWithTimeStamp(clock, frequency, &passes);
        EXPECT_EQ(0u, r.roundedMHz) << frequency;
        EXPECT_EQ(0, passes) << frequency;
        EXPECT_EQ(0, clock.passesStarted) << frequency;
    }
}

TEST(TimeStampMeasurement, AStuckCounterGivesZeroAndPutsThePriorityBack)
{
    ScriptedClock clock({300});
    clock.stuck = true;
    CpuSpeedResult r = MeasureWithTimeStamp(clock, kMegahertz);
    EXPECT_EQ(0u, r.roundedMHz);
    EXPECT_EQ(1, clock.passesStarted);
    EXPECT_FALSE(clock.raised);
}

TEST(SpeedArithmetic, TotalsRoundOnTheTenths)
{
    // A digit rounds up only above 5, hundredths first and then tenths: 199.55 stays at 199.5 and
    // gives 199, while 199.56 becomes 199.6 and gives 200.
    const struct {
        std::uint64_t cycles, microseconds;
        std::uint32_t raw, rounded;
    } cases[] = {
        {1996, 10, 199, 200},        // 199.6
        {1995, 10, 199, 199},        // 199.5
        {19955, 100, 199, 199},      // 199.55: the hundredths do not reach the tenths
        {19956, 100, 199, 200},      // 199.56 makes 199.6
        {1000, 0, 0, 0},             // no time: no speed
    };
    for (const auto& c : cases) {
        CpuSpeedResult r = SpeedFromTotals(c.cycles, c.microseconds);
        EXPECT_EQ(c.raw, r.rawMHz) << c.cycles << "/" << c.microseconds;
        EXPECT_EQ(c.rounded, r.roundedMHz) << c.cycles << "/" << c.microseconds;
    }
}

TEST(SpeedArithmetic, PassFiguresAndMicroseconds)
{
    EXPECT_EQ(333u, RoundedQuotient(1000, 3));
    EXPECT_EQ(2u, RoundedQuotient(5, 2));
    EXPECT_EQ(2u, RoundedQuotient(7, 4));
    EXPECT_EQ(0u, RoundedQuotient(7, 0));
    EXPECT_EQ(100u, TicksToMicroseconds(1000, 10000000));
    EXPECT_EQ(279u, TicksToMicroseconds(1000, 3579545));
    EXPECT_EQ(0u, TicksToMicroseconds(1000, 9));
    EXPECT_EQ(8u, RoundMicroseconds(7, 10));
    EXPECT_EQ(5u, RoundMicroseconds(5, 10));
    EXPECT_TRUE(PassesAgree(199, 200, 201));
    EXPECT_FALSE(PassesAgree(198, 200, 202));
    EXPECT_TRUE(PassesAgree(0, 0, 0));
}

TEST(SpeedArithmetic, TimingLoop)
{
    CpuSpeedResult r = SpeedFromTimingLoop(38, 400, 10000000);   // 40 µs for 152,000 clocks
    EXPECT_EQ(152000u, r.cycles);
    EXPECT_EQ(40u, r.microseconds);
    EXPECT_EQ(3800u, r.roundedMHz);
    // 460,000 / 4601 is 99.97, so the raw figure is cut to 99 while the rounding carries through
    // the tenths to 100.
    r = SpeedFromTimingLoop(115, 4601, 1000000);                  // 460,000 clocks in 4601 µs
    EXPECT_EQ(99u, r.rawMHz);
    EXPECT_EQ(100u, r.roundedMHz);
    EXPECT_EQ(0u, SpeedFromTimingLoop(47, 0, 1000000).roundedMHz);
    EXPECT_EQ(0u, SpeedFromTimingLoop(0, 400, 1000000).roundedMHz);
}
