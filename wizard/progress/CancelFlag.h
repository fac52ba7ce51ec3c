#pragma once
#include <cstdint>

// Set to nonzero by the status dialog's Cancel; each delivery clears it
// before it starts and polls it in its waits.
extern volatile std::int32_t gCancelFlag;
