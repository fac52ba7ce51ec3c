#pragma once
#include <cstdint>
#include <string>

// A sink for progress and trace lines. Writes can be switched off, can
// replace what the sink shows instead of adding to it, and can be paced so
// that each message stays readable for a while.
class Displayer {
public:
    // The pacing clock and wait, process-wide. The defaults measure
    // milliseconds since the first use and sleep; the Win32 side installs a
    // wait that keeps the windows answering.
    using ClockFunction = std::uint32_t (*)();
    using WaitFunction = void (*)(std::uint32_t untilTicks);
    static void SetPacing(ClockFunction clock, WaitFunction wait);
    static std::uint32_t Now();

    virtual ~Displayer() = default;
    virtual void Clear() = 0;
    virtual void Display(const char* data, std::int16_t length, bool newline);
    // A length byte, then that many characters.
    virtual void DisplayPString(const unsigned char* string, bool newline);
    virtual void DisplayText(const char* text, bool newline);
    // One raw byte: no pacing, no clearing, no line end.
    virtual void DisplayChar(char c);
    virtual void DisplayNumber(std::int32_t value);
    virtual bool SetClearFirst(bool on);
    virtual bool SetEnabled(bool on);
    // The system's text for the thread's last error; gives the code.
    virtual unsigned long DisplayLastError();
    virtual std::int16_t SetDelay(std::int16_t tenths);
    virtual void Output(const char* data, std::int16_t length) = 0;

    // Waits until the pacing would let the next message through, so that
    // the one shown now stays readable before work that cannot wait.
    void WaitForPace();

    // A trace line as it is, without a line end of its own.
    void Display(const std::string& text) { DisplayBytes(text, false); }
    void DisplayBytes(const std::string& text, bool newline);

    // The last-error text provider of the platform; gives the code.
    using LastErrorFunction = unsigned long (*)(std::string* text);
    static void SetLastErrorSource(LastErrorFunction source);

protected:
    bool enabled_ = true;
    bool clearFirst_ = false;
    std::int16_t delay_ = 0;
    std::uint32_t lastTicks_ = 0;
};
