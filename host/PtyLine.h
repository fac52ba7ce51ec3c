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
    // link: when not empty, a symbolic link kept pointing at the terminal.
    explicit PtyLine(long baud, std::string link = std::string());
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
    // The carrier is gone: the terminal is hung up under the caller, whose
    // reads and writes fail from then on, as a port does whose modem lost
    // the line. A fresh terminal (and the link) takes the next call.
    bool HangUp(std::string* error);

private:
    void CloseTerminal();
    long baud_;
    std::string link_;
    int master_ = -1;
    int keeper_ = -1;   // our own hold on the terminal side, so it stays raw
    std::string terminal_;
    std::deque<std::pair<Clock::time_point, std::uint8_t>> inbound_;
    std::string outbound_;
    Clock::time_point inboundFree_{}, outboundNext_{};
};
