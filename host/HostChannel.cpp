/*
 * Passes bytes both ways between the modem's thread and the host's session thread, with one mutex
 * over both buffers and the gone flag.
 */
#include "HostChannel.h"

// Bytes that arrived before a hang-up are still handed out first: after "ab" and Hangup the reads
// give a, b and then -2.
int HostChannel::ReadByte(long timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return gone_ || !incoming_.empty(); });
    if (!incoming_.empty()) {
        const std::uint8_t byte = incoming_.front();
        incoming_.pop_front();
        return byte;
    }
    return gone_ ? -2 : -1;
}

// The limit is checked between reads, so the last read can run past it by up to quietMs.
void HostChannel::Drain(long quietMs, long limitMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < end) {
        const int byte = ReadByte(quietMs);
        if (byte < 0)
            return;
    }
}

void HostChannel::Write(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!gone_)
        outgoing_ += bytes;
}

bool HostChannel::Gone()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return gone_;
}

// A hang-up ends the sleep early, while arriving bytes do not.
void HostChannel::Sleep(long ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return gone_; });
}

void HostChannel::Deliver(std::uint8_t byte)
{
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(byte);
    changed_.notify_all();
}

std::string HostChannel::TakeOutgoing()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    out.swap(outgoing_);
    return out;
}

void HostChannel::Hangup()
{
    std::lock_guard<std::mutex> lock(mutex_);
    gone_ = true;
    changed_.notify_all();
}
