#pragma once
// The caller's side of a call to the registration host on its terminal, as
// the built-in line provider dials, for the host tests, the long noisy-line
// run and the call benchmark.
#include "HayesCall.h"
#include "ModemCall.h"
#include "HostProcess.h"

#include <string>

class TerminalDialer : public ModemDialer {
public:
    TerminalDialer(TerminalPort& port, RealClock& clock, const std::string& path) : port_(port), clock_(clock), path_(path) {}
    // The last call state the dialling reported, and its reason.
    long lastState = 0, lastReason = 0;
    bool Dial(const std::string& number) override
    {
        if (!port_.IsOpen() && !port_.Open(path_))
            return false;
        HayesCall call(port_);
        call.Start(number, clock_.Milliseconds());
        while (!call.Finished()) {
            HayesCall::Event e = call.Step(clock_.Milliseconds());
            if (e.state) {
                lastState = e.state;
                lastReason = e.reason;
            }
            clock_.Wait(5);
        }
        connected_ = call.Connected();
        return connected_;
    }
    void Hangup() override
    {
        if (connected_)
            HayesCall::Hangup(port_, clock_);
        connected_ = false;
    }

private:
    TerminalPort& port_;
    RealClock& clock_;
    std::string path_;
    bool connected_ = false;
};

// A call nobody watches or cancels.
class QuietUi : public ModemCallUi {
public:
    void ShowIcon(int) override {}
    void StartIconCycle(int, int) override {}
    void StopIconCycle(int) override {}
    void Hide() override {}
    bool Cancelled() override { return false; }
};

// Every text its built-in default.
class DefaultTexts : public TextTable {
public:
    std::string Text(const char*, int, const char* fallback) override { return fallback; }
};
