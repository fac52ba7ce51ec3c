#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

// The data path of one call as the answering side sees it: bytes that came
// over the line from the caller, and bytes to send back. The line (pacing,
// noise, drops) sits on the other side of it.
class HostChannel {
public:
    using Clock = std::chrono::steady_clock;

    // A byte, or -1 after timeoutMs without one, or -2 once the line is gone.
    int ReadByte(long timeoutMs);
    // Reads and discards until the line has been quiet for quietMs, at most
    // limitMs in all.
    void Drain(long quietMs, long limitMs);
    void Write(const std::string& bytes);
    bool Gone();
    void Sleep(long ms);

    // The line side.
    void Deliver(std::uint8_t byte);
    // Takes what the answering side wrote.
    std::string TakeOutgoing();
    void Hangup();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::uint8_t> incoming_;
    std::string outgoing_;
    bool gone_ = false;
};
