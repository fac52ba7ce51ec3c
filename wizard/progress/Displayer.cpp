/*
 * Turns the various kinds of message into calls of Output, which the derived sink supplies. Text,
 * numbers and length-prefixed strings all end in Display, which waits out the delay, clears the
 * sink if asked, writes and notes the time; DisplayChar goes straight to Output. The clock, the
 * wait and the last-error source are function pointers shared by every displayer in the process.
 */
#include "Displayer.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {
std::uint32_t SteadyTicks()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    // 0 means "nothing written yet", so the clock starts at 1.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1;
}

void SleepUntil(std::uint32_t until)
{
    // The signed difference survives the wrap of the 32-bit counter: with until = 5 and a clock at
    // 0xFFFFFFFB it gives 10, still to wait.
    while (static_cast<std::int32_t>(until - Displayer::Now()) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

Displayer::ClockFunction gClock = SteadyTicks;
Displayer::WaitFunction gWait = SleepUntil;
Displayer::LastErrorFunction gLastError = nullptr;
}  // namespace

void Displayer::SetPacing(ClockFunction clock, WaitFunction wait)
{
    // Null restores the built-in function.
    gClock = clock ? clock : SteadyTicks;
    gWait = wait ? wait : SleepUntil;
}

std::uint32_t Displayer::Now()
{
    return gClock();
}

void Displayer::SetLastErrorSource(LastErrorFunction source)
{
    gLastError = source;
}

void Displayer::WaitForPace()
{
    if (delay_ > 0 && lastTicks_ != 0) {
        // Tenths become milliseconds: a delay of 15 after a message at 2000 gives 3500.
        const std::uint32_t until = lastTicks_ + static_cast<std::uint32_t>(delay_) * 100u;
        if (static_cast<std::int32_t>(until - Now()) > 0)
            gWait(until);
    }
}

void Displayer::Display(const char* data, std::int16_t length, bool newline)
{
    if (!enabled_)
        return;
    WaitForPace();
    if (clearFirst_)
        Clear();
    Output(data, length);
    // A message that replaces the last one needs no line end.
    if (newline && !clearFirst_)
        Output("\r\n", 2);
    lastTicks_ = Now();
    // An installed clock may give 0, which would read as nothing written and skip the next wait.
    if (lastTicks_ == 0)
        lastTicks_ = 1;
}

void Displayer::DisplayPString(const unsigned char* string, bool newline)
{
    Display(reinterpret_cast<const char*>(string + 1), string[0], newline);
}

void Displayer::DisplayText(const char* text, bool newline)
{
    const std::size_t n = std::strlen(text);
    // The length is 16 bits wide, so longer text is cut at 32767 instead of turning negative.
    Display(text, static_cast<std::int16_t>(n > 32767 ? 32767 : n), newline);
}

void Displayer::DisplayBytes(const std::string& text, bool newline)
{
    Display(text.data(), static_cast<std::int16_t>(text.size() > 32767 ? 32767 : text.size()), newline);
}

void Displayer::DisplayChar(char c)
{
    Output(&c, 1);
}

void Displayer::DisplayNumber(std::int32_t value)
{
    DisplayText(std::to_string(value).c_str(), true);
}

bool Displayer::SetClearFirst(bool on)
{
    const bool old = clearFirst_;
    clearFirst_ = on;
    return old;
}

bool Displayer::SetEnabled(bool on)
{
    const bool old = enabled_;
    enabled_ = on;
    return old;
}

unsigned long Displayer::DisplayLastError()
{
    if (!gLastError)
        return 0;
    std::string text;
    const unsigned long code = gLastError(&text);
    DisplayText(text.c_str(), true);
    return code;
}

std::int16_t Displayer::SetDelay(std::int16_t tenths)
{
    const std::int16_t old = delay_;
    delay_ = tenths;
    return old;
}
