/*
 * Defines the process-wide cancel flag, which starts out clear.
 */
#include "CancelFlag.h"

volatile std::int32_t gCancelFlag = 0;
