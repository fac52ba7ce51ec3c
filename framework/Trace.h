#pragma once
#include <functional>

namespace fw {

// Where the layer reports what went wrong at a window procedure's edge (a
// handler that threw). Off until the program sets a sink; while off,
// nothing is formatted.
using TraceSink = std::function<void(const char* text)>;
void SetTraceSink(TraceSink sink);
bool TraceOn();
void Trace(const char* text);
// Reports the exception being handled, with where it was caught and the
// message that was being handled; call it only inside a catch block.
void TraceCaughtException(const char* where, unsigned message);

}  // namespace fw
