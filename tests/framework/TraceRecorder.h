#pragma once
// Collects what the layer traces while a test runs, and turns the trace
// off again afterwards.
#include "Trace.h"

#include <string>
#include <vector>

struct TraceRecorder {
    std::vector<std::string> lines;
    TraceRecorder()
    {
        fw::SetTraceSink([this](const char* text) { lines.push_back(text); });
    }
    ~TraceRecorder() { fw::SetTraceSink(nullptr); }
};
