#include "Trace.h"

#include <cstdio>
#include <exception>

namespace fw {
namespace {
TraceSink& Sink()
{
    static TraceSink sink;
    return sink;
}
}  // namespace

void SetTraceSink(TraceSink sink)
{
    Sink() = std::move(sink);
}

bool TraceOn()
{
    return static_cast<bool>(Sink());
}

void Trace(const char* text)
{
    // A sink that fails must not take the caller with it: the caller is
    // usually a procedure that is already recovering.
    if (Sink()) {
        try {
            Sink()(text ? text : "");
        } catch (...) {
        }
    }
}

void TraceCaughtException(const char* where, unsigned message)
{
    if (!TraceOn())
        return;
    char text[512];
    try {
        throw;
    } catch (const std::exception& e) {
        std::snprintf(text, sizeof text, "%s: message 0x%04X: %s", where, message, e.what());
    } catch (...) {
        std::snprintf(text, sizeof text, "%s: message 0x%04X: an exception of no standard type", where, message);
    }
    Trace(text);
}

}  // namespace fw
