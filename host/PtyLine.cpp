/*
 * Imitates a serial line on a pseudo-terminal by giving each byte its time on the wire. Send only
 * queues and Receive only hands out bytes that are due; Pump does the reading and writing, so it
 * must be called again and again for traffic to flow. Open has to succeed first. HangUp empties
 * both queues and opens a fresh terminal.
 */
#include "PtyLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

// The rate must stay above zero because Pump divides by it.
PtyLine::PtyLine(long baud, std::string link) : baud_(baud > 0 ? baud : 2400), link_(std::move(link)) {}

PtyLine::~PtyLine()
{
    CloseTerminal();
    if (!link_.empty())
        unlink(link_.c_str());
}

void PtyLine::CloseTerminal()
{
    if (keeper_ >= 0)
        close(keeper_);
    if (master_ >= 0)
        close(master_);
    // Marking both as closed keeps a second call from closing a descriptor number that has since
    // been reused.
    keeper_ = master_ = -1;
}

bool PtyLine::HangUp(std::string* error)
{
    // Closing the master hangs up every open of the terminal side.
    CloseTerminal();
    inbound_.clear();
    outbound_.clear();
    return Open(error);
}

bool PtyLine::Open(std::string* error)
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        *error = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    terminal_ = ptsname(master_);
    keeper_ = open(terminal_.c_str(), O_RDWR | O_NOCTTY);
    if (keeper_ < 0) {
        *error = "cannot open " + terminal_ + ": " + std::strerror(errno);
        return false;
    }
    termios t{};
    tcgetattr(keeper_, &t);
    cfmakeraw(&t);
    tcsetattr(keeper_, TCSANOW, &t);
    // A caller that stops reading must not block the write in Pump.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (!link_.empty()) {
        // Made beside it and renamed over it, so a caller opening the link
        // never finds it missing.
        const std::string fresh = link_ + ".new";
        unlink(fresh.c_str());
        if (symlink(terminal_.c_str(), fresh.c_str()) != 0 || rename(fresh.c_str(), link_.c_str()) != 0) {
            *error = link_ + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

void PtyLine::Pump(int waitMs)
{
    // Ten bits a byte, with start and stop bit: 2400 baud gives 4166 microseconds.
    const auto byteTime = std::chrono::microseconds(10000000 / baud_);
    auto now = Clock::now();
    // Out to the caller at the line rate.
    if (!outbound_.empty()) {
        // After an idle spell the schedule restarts at now; otherwise the missed slots would let a
        // burst through.
        if (outboundNext_ < now - byteTime * 4)
            outboundNext_ = now;
        std::size_t due = 0;
        while (due < outbound_.size() && outboundNext_ <= now) {
            ++due;
            outboundNext_ += byteTime;
        }
        if (due > 0) {
            const ssize_t n = write(master_, outbound_.data(), due);
            // Only what the terminal took is removed, so a short or failed write is tried again by
            // a later Pump.
            outbound_.erase(0, n > 0 ? static_cast<std::size_t>(n) : 0);
        }
    }
    pollfd p{master_, POLLIN, 0};
    int wait = waitMs;
    // With output pending the wait is cut to 1 ms, or the next byte would leave late.
    if (!outbound_.empty())
        wait = 1;
    if (poll(&p, 1, wait) > 0 && (p.revents & POLLIN)) {
        std::uint8_t buffer[512];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        now = Clock::now();
        for (ssize_t i = 0; i < n; ++i) {
            // The caller's bytes take their wire time too.
            if (inboundFree_ < now)
                inboundFree_ = now;
            // Bytes read together are spread out: at 2400 baud three of them fall due about 4.2,
            // 8.3 and 12.5 ms from now.
            inboundFree_ += byteTime;
            inbound_.push_back({inboundFree_, buffer[i]});
        }
    }
}

std::string PtyLine::Receive(Clock::time_point now)
{
    std::string bytes;
    // Due times never decrease along the queue, so the first one not yet due ends the search.
    while (!inbound_.empty() && inbound_.front().first <= now) {
        bytes += static_cast<char>(inbound_.front().second);
        inbound_.pop_front();
    }
    return bytes;
}

void PtyLine::Send(const std::string& bytes)
{
    outbound_ += bytes;
}
