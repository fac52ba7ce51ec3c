#pragma once
#include "WallClock.h"

// The system clock. Local time comes from the file-time conversion, which
// every Windows version has.
class Win32WallClock : public WallClock {
public:
    std::int32_t Now() override;
    LocalTime ToLocal(std::int32_t seconds) override;
};
