#pragma once
// In-memory stand-ins for the modem path's clock, sinks and port.
#include "ModemPorts.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

// Time that moves only when the code under test waits.
class VirtualClock : public ModemClock {
public:
    unsigned long now = 0;
    unsigned long Milliseconds() override { return now; }
    void Wait(unsigned long ms) override { now += ms; }
};

class TextSink : public ModemSink {
public:
    std::string text;
    std::vector<std::string> lines;
    void Write(const char* data, std::size_t length, bool newline) override
    {
        text.append(data, length);
        pending_.append(data, length);
        if (newline) {
            text += "\r\n";
            lines.push_back(pending_);
            pending_.clear();
        }
    }

private:
    std::string pending_;
};

// Cancels once the clock has passed a given time.
class CancelAt : public ModemIdle {
public:
    CancelAt(ModemClock& clock, unsigned long at) : clock_(clock), at_(at) {}
    int yields = 0;
    bool KeepAlive() override
    {
        ++yields;
        return clock_.Milliseconds() >= at_;
    }

private:
    ModemClock& clock_;
    unsigned long at_;
};

// A port whose incoming bytes arrive at scripted times on a virtual clock.
class ScriptedPort : public BytePort {
public:
    explicit ScriptedPort(VirtualClock& clock) : clock_(clock) {}

    // Bytes that arrive at time `at`.
    void Arrive(unsigned long at, const std::string& bytes)
    {
        for (char c : bytes)
            incoming_.push_back({at, static_cast<std::uint8_t>(c)});
    }
    // Called with each block written; may script arrivals.
    std::function<void(const std::string&)> onWrite;
    std::string written;
    std::string openedName;
    bool open = false;
    long rate = 0;
    bool failReads = false;
    bool failOpen = false;
    Prepared prepared = kPrepared;
    int errorBoxes = 0;

    bool Open(const std::string& name) override
    {
        openedName = name;
        open = !failOpen;
        return open;
    }
    Prepared Prepare() override { return prepared; }
    std::string ErrorText() override { return "The port is in use."; }
    void ShowErrorBox() override { ++errorBoxes; }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    long Write(const std::uint8_t* data, long length) override
    {
        std::string block(reinterpret_cast<const char*>(data), length);
        written += block;
        if (onWrite)
            onWrite(block);
        return length;
    }
    long Waiting() override
    {
        long n = 0;
        for (const auto& b : incoming_)
            if (b.at <= clock_.now)
                ++n;
        return n;
    }
    long Read(std::uint8_t* buffer, long size) override
    {
        if (failReads)
            return -1;
        long n = 0;
        while (n < size && !incoming_.empty() && incoming_.front().at <= clock_.now) {
            buffer[n++] = incoming_.front().byte;
            incoming_.pop_front();
        }
        return n;
    }
    void ClearErrors() override {}
    bool SetRate(long bitsPerSecond) override
    {
        rate = bitsPerSecond;
        return true;
    }
    std::string Describe() override { return "CTS 0  DSR 0   Ring 0   RcvLine 0\nBaud  2400 "; }

private:
    struct Timed {
        unsigned long at;
        std::uint8_t byte;
    };
    VirtualClock& clock_;
    std::deque<Timed> incoming_;
};

// One virtual clock for two threads that each run one side of a
// conversation: time moves on only when both wait, to the earlier of the
// two wake-up times, so a run is quick and does not depend on the machine.
class LockstepClock : public ModemClock {
public:
    explicit LockstepClock(int parties) : parties_(parties) {}
    unsigned long Milliseconds() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return now_;
    }
    void Wait(unsigned long ms) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const unsigned long target = now_ + ms;
        waiting_.insert({target, 0});
        ++asleep_;
        Advance();
        changed_.wait(lock, [&] { return now_ >= target; });
        --asleep_;
        waiting_.erase(waiting_.find(target));
    }
    // A side that has finished no longer holds the clock back.
    void Leave()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --parties_;
        Advance();
    }

private:
    void Advance()
    {
        if (asleep_ >= parties_ && !waiting_.empty() && waiting_.begin()->first > now_) {
            now_ = waiting_.begin()->first;
            changed_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<unsigned long, int> waiting_;
    unsigned long now_ = 0;
    int parties_;
    int asleep_ = 0;
};

// A telephone line between two ports: bytes take their wire time at the
// rate, may be hit by bit errors, and the line can be cut.
class NoisyLine {
public:
    NoisyLine(ModemClock& clock, long baud, double bitErrorRate, unsigned seed)
        : clock_(clock), baud_(baud), ber_(bitErrorRate), random_(seed)
    {
    }
    class End : public BytePort {
    public:
        End(NoisyLine& line, int side) : line_(line), side_(side) {}
        bool Open(const std::string&) override { return open_ = true; }
        void Close() override { open_ = false; }
        bool IsOpen() const override { return open_; }
        long Write(const std::uint8_t* data, long length) override { return line_.Send(side_, data, length); }
        long Waiting() override { return line_.Waiting(side_); }
        long Read(std::uint8_t* buffer, long size) override { return line_.Take(side_, buffer, size); }
        void ClearErrors() override {}
        bool SetRate(long) override { return true; }
        std::string Describe() override { return std::string(); }

    private:
        NoisyLine& line_;
        int side_;
        bool open_ = true;
    };
    End& Side(int side) { return side == 0 ? a_ : b_; }
    // From this time on nothing passes.
    void CutAt(unsigned long at) { cutAt_ = at; }
    // Every byte of the given direction is lost from `from` to `to`.
    void DropBetween(int fromSide, unsigned long from, unsigned long to)
    {
        dropSide_ = fromSide;
        dropFrom_ = from;
        dropTo_ = to;
    }
    long bitsFlipped = 0;

private:
    long Send(int side, const std::uint8_t* data, long length)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unsigned long& free = busyUntil_[side];
        const unsigned long now = clock_.Milliseconds();
        double at = free > now ? free : now;
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        for (long i = 0; i < length; ++i) {
            at += 10000.0 / baud_;
            std::uint8_t byte = data[i];
            for (int bit = 0; bit < 8; ++bit)
                if (ber_ > 0 && uniform(random_) < ber_) {
                    byte ^= static_cast<std::uint8_t>(1 << bit);
                    ++bitsFlipped;
                }
            const unsigned long arrive = static_cast<unsigned long>(at);
            if (arrive >= cutAt_)
                continue;
            if (side == dropSide_ && arrive >= dropFrom_ && arrive < dropTo_)
                continue;
            queue_[1 - side].push_back({arrive, byte});
        }
        free = static_cast<unsigned long>(at);
        return length;
    }
    long Waiting(int side)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const unsigned long now = clock_.Milliseconds();
        long n = 0;
        for (const auto& b : queue_[side])
            if (b.at <= now)
                ++n;
        return n;
    }
    long Take(int side, std::uint8_t* buffer, long size)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const unsigned long now = clock_.Milliseconds();
        long n = 0;
        auto& q = queue_[side];
        while (n < size && !q.empty() && q.front().at <= now) {
            buffer[n++] = q.front().byte;
            q.pop_front();
        }
        return n;
    }
    struct Timed {
        unsigned long at;
        std::uint8_t byte;
    };
    ModemClock& clock_;
    long baud_;
    double ber_;
    std::mt19937 random_;
    std::mutex mutex_;
    std::deque<Timed> queue_[2];
    unsigned long busyUntil_[2] = {0, 0};
    unsigned long cutAt_ = ~0ul;
    int dropSide_ = -1;
    unsigned long dropFrom_ = 0, dropTo_ = 0;
    End a_{*this, 0};
    End b_{*this, 1};
};
