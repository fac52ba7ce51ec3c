/*
 * Passes diagnostic text to one replaceable sink and adds up the time spent in nested phases. An
 * empty sink switches everything off, and callers test TraceOn before formatting. PhaseScope
 * objects form a chain through the shared Phases record, which ReportPhases later sends to the
 * sink.
 */
#include "Trace.h"

#include <cstdio>
#include <exception>

namespace fw {
namespace {
TraceSink& Sink()
{
    // Built on first use, so it is ready even for calls made during static initialization.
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
        // Rethrows the exception in flight so that the handlers below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        std::snprintf(text, sizeof text, "%s: message 0x%04X: %s", where, message, e.what());
    } catch (...) {
        std::snprintf(text, sizeof text, "%s: message 0x%04X: an exception of no standard type", where, message);
    }
    Trace(text);
}

}  // namespace fw

#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

namespace fw {
namespace {
long long Now()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double Milliseconds(long long ticks)
{
    static const long long perSecond = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    // The 1000.0 keeps fractions: 25,000 ticks at 10,000,000 per second give 2.5 ms.
    return perSecond ? ticks * 1000.0 / perSecond : 0.0;
}

struct Phases {
    // Holds the name pointers without copying the text, so names must outlive the last report.
    std::vector<std::pair<const char*, long long>> totals;
    PhaseScope* innermost = nullptr;

    void Add(const char* phase, long long ticks)
    {
        for (auto& t : totals)
            if (std::strcmp(t.first, phase) == 0) {
                t.second += ticks;
                return;
            }
        totals.emplace_back(phase, ticks);
    }
};

Phases& ThePhases()
{
    static Phases phases;
    return phases;
}
}  // namespace

// Scopes nest on the one thread start-up runs on; the outer one's clock
// stops while an inner one runs.
PhaseScope::PhaseScope(const char* phase) : phase_(phase), on_(TraceOn())
{
    if (!on_)
        return;
    Phases& p = ThePhases();
    start_ = Now();
    outer_ = p.innermost;
    // Banks the outer phase's time so far. If A opens at 0, B runs from 10 to 30 and A closes at
    // 35, A gets 10 + 5 and B gets 20.
    if (outer_)
        p.Add(outer_->phase_, start_ - outer_->start_);
    p.innermost = this;
}

PhaseScope::~PhaseScope()
{
    // Uses the state seen at construction, so a sink changed meanwhile cannot unbalance the chain.
    if (!on_)
        return;
    Phases& p = ThePhases();
    const long long now = Now();
    p.Add(phase_, now - start_);
    if (outer_)
        outer_->start_ = now;
    p.innermost = outer_;
}

void TraceMark(const char* name)
{
    if (!TraceOn())
        return;
    char text[128];
    std::snprintf(text, sizeof text, "mark %s %.3f", name, Milliseconds(Now()));
    Trace(text);
}

void ReportPhases()
{
    if (!TraceOn())
        return;
    for (const auto& t : ThePhases().totals) {
        char text[128];
        std::snprintf(text, sizeof text, "phase %s %.3f", t.first, Milliseconds(t.second));
        Trace(text);
    }
}

}  // namespace fw
