/*
 * Measures time since the last Restart, which the constructor calls first. Units are cut, not
 * rounded: 1999 ms gives 1 second and 199 hundredths.
 */
#pragma once
#include "ModemPorts.h"

// Elapsed time since a start point on the modem path's clock.
class Timer {
public:
    explicit Timer(ModemClock& clock) : clock_(&clock) { Restart(); }
    virtual ~Timer() = default;

    virtual long Seconds() const { return static_cast<long>(Elapsed() / 1000); }
    virtual long Minutes() const { return static_cast<long>(Elapsed() / 60000); }
    virtual long Hundredths() const { return static_cast<long>(Elapsed() * 100 / 1000); }
    virtual void Restart() { start_ = clock_->Milliseconds(); }

private:
    // Unsigned subtraction stays right when the clock wraps once at this type's range.
    unsigned long Elapsed() const { return clock_->Milliseconds() - start_; }
    ModemClock* clock_;
    unsigned long start_ = 0;
};
