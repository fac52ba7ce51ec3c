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

namespace fw {

// Where start-up spends its time. While a PhaseScope stands, the time goes
// to its phase, less what scopes opened inside it take; ReportPhases gives
// each phase's total to the sink as "phase <name> <milliseconds>", with the
// moments marked by TraceMark ("mark <name> <clock milliseconds>", the
// system's performance clock, comparable between processes). With the
// trace off none of it reads a clock.
class PhaseScope {
public:
    explicit PhaseScope(const char* phase);
    ~PhaseScope();
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

private:
    const char* phase_;
    PhaseScope* outer_ = nullptr;
    long long start_ = 0;
    bool on_;
};
void TraceMark(const char* name);
void ReportPhases();

}  // namespace fw
