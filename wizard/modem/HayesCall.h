#pragma once
#include "ModemPorts.h"

#include <string>

// Telephony call states and disconnect reasons as the line manager knows
// them.
enum : long {
    kCallIdle = 1,
    kCallDialTone = 8,
    kCallDialing = 16,
    kCallBusy = 64,
    kCallConnected = 256,
    kCallProceeding = 512,
    kCallDisconnected = 16384,
};
enum : long {
    kDisconnectNormal = 1,
    kDisconnectUnknown = 2,
    kDisconnectBadAddress = 128,
    kDisconnectNoAnswer = 64,
    kDisconnectUnavailable = 2048,
    kDisconnectNoDialTone = 4096,
};

// A data call placed with Hayes commands on a modem's serial port, stepped
// without blocking so the caller can keep its window alive: the modem is
// woken with "AT", then dialled; its result becomes a call state.
class HayesCall {
public:
    struct Event {
        long state = 0;     // 0: nothing new
        long reason = 0;    // for kCallDisconnected
    };
    explicit HayesCall(BytePort& port) : port_(&port) {}

    void Start(const std::string& number, unsigned long nowMs);
    // Reads what the modem said and moves on; returns the next state change.
    Event Step(unsigned long nowMs);
    bool Finished() const { return phase_ == Phase::Done; }
    bool Connected() const { return connected_; }

    // Brings a connected modem back to command mode and hangs up: the
    // escape with its guard times, then "ATH0". Blocks for about 3 seconds.
    static void Hangup(BytePort& port, ModemClock& clock);

    static constexpr unsigned long kWakeWaitMs = 2000;
    static constexpr int kWakeTries = 3;
    static constexpr unsigned long kDialWaitMs = 60000;

private:
    enum class Phase { Wake, Dial, Done };
    Event Finish(long state, long reason);
    void Send(const std::string& text);

    BytePort* port_;
    Phase phase_ = Phase::Done;
    std::string number_;
    std::string heard_;
    unsigned long since_ = 0;
    int tries_ = 0;
    bool reportedDialling_ = false;
    bool connected_ = false;
};
