#pragma once
#include <cstddef>

// Line number index (from 1) of a string resource, copied with its zero
// into buffer, which holds size bytes (the line is cut to fit). An index
// past the last line gives the last line.
void GetCStringInd(char* buffer, std::size_t size, unsigned stringId, int index);
// The system's text for code (0: the thread's last error) in a topmost box
// with no owner; gives the code.
unsigned long ShowErrorBox(unsigned long code);
