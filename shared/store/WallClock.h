#pragma once
#include <cstdint>

// A moment in local time, to the minute; month and day count from 1.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// The current time and its local form, as reminders and status values
// store them: seconds since 1 January 1970, 32-bit signed.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int32_t Now() = 0;
    virtual LocalTime ToLocal(std::int32_t seconds) = 0;
};
