#pragma once
#include "WallClock.h"

// The system clock. Local time is that of the date's own season where the
// system can say (the NT family), else today's offset.
class Win32WallClock : public WallClock {
public:
    std::int32_t Now() override;
    LocalTime ToLocal(std::int32_t seconds) override;
};
