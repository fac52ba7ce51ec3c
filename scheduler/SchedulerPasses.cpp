/*
 * Repeats the check until the count read from the latest test text is reached, so a count of 0 or
 * 1 gives one pass.
 */
#include "SchedulerPasses.h"

#include "ReminderKeeper.h"

namespace {
// The longest wait whose milliseconds fit in 32 bits.
constexpr long kLongestWaitMinutes = 0xFFFFFFFEUL / 60000UL;
}  // namespace

int SchedulerPasses::Run() const
{
    int passes = 0;
    long waitMinutes = 0;
    long wanted = 0;
    do {
        if (passes > 0 && beep)
            beep();
        const std::string testValues = check ? check() : std::string();
        long values[2] = {waitMinutes, wanted};
        ReminderKeeper::ReadTestVals(testValues, values, 2);
        waitMinutes = values[0];
        wanted = values[1];
        if (waitMinutes > 0 && sleep) {
            // Capped so the milliseconds fit 32 bits: 100000 minutes becomes 71582, or 4294920000
            // ms.
            const long minutes = waitMinutes < kLongestWaitMinutes ? waitMinutes : kLongestWaitMinutes;
            sleep(static_cast<unsigned long>(minutes) * 60000UL);
        }
        ++passes;
    } while (passes < wanted);
    return passes;
}
