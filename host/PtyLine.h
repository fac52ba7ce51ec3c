#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

// The caller's serial port as a pseudo-terminal: the caller opens the
// terminal side (Wine maps a COM port to it), the host works on the master
// side. Bytes move at the line rate in both directions.
class PtyLine {
public:
    using Clock = std::chrono::steady_clock;
    explicit PtyLine(long baud);
    ~PtyLine();
    bool Open(std::string* error);
    const std::string& TerminalPath() const { return terminal_; }

    // Bytes the caller wrote whose wire time has passed.
    std::string Receive(Clock::time_point now);
    // Queues bytes for the caller; they leave at the line rate.
    void Send(const std::string& bytes);
    // Moves queued bytes whose time has come onto the terminal; waits up to
    // waitMs for the caller's bytes.
    void Pump(int waitMs);

private:
    long baud_;
    int master_ = -1;
    int keeper_ = -1;   // our own hold on the terminal side, so it stays raw
    std::string terminal_;
    std::deque<std::pair<Clock::time_point, std::uint8_t>> inbound_;
    std::string outbound_;
    Clock::time_point inboundFree_{}, outboundNext_{};
};
