/*
 * Runs a modem call as a small state machine driven by the caller's clock. Start sends the wake
 * command, then repeated Step calls collect the modem's answers, dial once it responds, and report
 * at most one state change each until the call is finished. Hangup is separate and blocking, and
 * works on a port without needing a call object.
 */
#include "HayesCall.h"

#include "HayesResponse.h"

void HayesCall::Send(const std::string& text)
{
    port_->Write(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<long>(text.size()));
}

void HayesCall::Start(const std::string& number, unsigned long nowMs)
{
    number_ = number;
    heard_.clear();
    connected_ = false;
    reportedDialling_ = false;
    tries_ = 1;
    since_ = nowMs;
    phase_ = Phase::Wake;
    // Verbose results, echo off, result codes on.
    Send("ATE0Q0V1\r");
}

HayesCall::Event HayesCall::Finish(long state, long reason)
{
    phase_ = Phase::Done;
    connected_ = state == kCallConnected;
    Event e;
    e.state = state;
    e.reason = reason;
    return e;
}

HayesCall::Event HayesCall::Step(unsigned long nowMs)
{
    Event none;
    if (phase_ == Phase::Done)
        return none;
    // A port that has gone reports a negative count, which ends the call in either phase.
    if (!port_->IsOpen() || port_->Waiting() < 0)
        return Finish(kCallDisconnected, kDisconnectUnavailable);
    std::uint8_t buffer[128];
    long n = 0;
    while ((n = port_->Read(buffer, sizeof buffer)) > 0)
        heard_.append(reinterpret_cast<const char*>(buffer), n);
    // Bounds the memory used by a chattering modem; the newest 1024 bytes are kept because the
    // result comes last.
    if (heard_.size() > 4096)
        heard_.erase(0, heard_.size() - 1024);

    if (phase_ == Phase::Wake) {
        // Code 0 stands for both the "OK" and the "JUNK" row, so the second test is needed to tell
        // them apart.
        if (MatchResponse(heard_, nullptr) == 0 && heard_.find("JUNK") == std::string::npos) {
            // Old text must go, or it would be judged along with the dialling result.
            heard_.clear();
            phase_ = Phase::Dial;
            since_ = nowMs;
            Send("ATDT" + number_ + "\r");
            Event e;
            e.state = kCallDialTone;
            return e;
        }
        // Three tries of 2000 ms each give up after about six seconds.
        if (nowMs - since_ >= kWakeWaitMs) {
            if (tries_ >= kWakeTries)
                return Finish(kCallDisconnected, kDisconnectUnavailable);   // no modem answers
            ++tries_;
            since_ = nowMs;
            heard_.clear();
            Send("ATE0Q0V1\r");
        }
        return none;
    }
    // A step returns one event, so dialling is reported on the step after the dial tone.
    if (!reportedDialling_) {
        reportedDialling_ = true;
        Event e;
        e.state = kCallDialing;
        return e;
    }
    // Judge only whole result lines.
    const std::size_t end = heard_.rfind("\r\n");
    // A line break at 0 only opens a result. "\r\nBUSY" therefore waits; with its closing break,
    // end is 6 and eight characters are judged. This keeps a half-received "CONNECT 2400" from
    // matching as plain "CONNECT".
    if (end != std::string::npos && end > 0) {
        const std::string lines = heard_.substr(0, end + 2);
        switch (MatchResponse(lines, nullptr)) {
        case 1: case 5: case 10: case 50: case 99:
            return Finish(kCallConnected, 0);
        case 7:
            return Finish(kCallBusy, 0);
        case 8:
            return Finish(kCallDisconnected, kDisconnectNoAnswer);
        case 6:
            return Finish(kCallDisconnected, kDisconnectNoDialTone);
        case 3:
            return Finish(kCallDisconnected, kDisconnectUnknown);
        case 4:
            return Finish(kCallDisconnected, kDisconnectBadAddress);
        // Other results, such as a ring, leave the call waiting.
        default:
            break;
        }
    }
    if (nowMs - since_ >= kDialWaitMs) {
        Send("\r");   // any key ends the dialling
        return Finish(kCallDisconnected, kDisconnectNoAnswer);
    }
    return none;
}

void HayesCall::Hangup(BytePort& port, ModemClock& clock)
{
    if (!port.IsOpen())
        return;
    auto send = [&](const char* text, long n) { port.Write(reinterpret_cast<const std::uint8_t*>(text), n); };
    auto drain = [&] {
        std::uint8_t buffer[128];
        while (port.Read(buffer, sizeof buffer) > 0) {
        }
    };
    // The escape must stand alone between two silences, and carries no carriage return, or the
    // modem would take it as data.
    clock.Wait(1100);
    send("+++", 3);
    clock.Wait(1200);
    // Replies are discarded so that they are not left for the next reader of the port.
    drain();
    send("ATH0\r", 5);
    clock.Wait(300);
    drain();
}
