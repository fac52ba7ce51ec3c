#pragma once
#include "HostChannel.h"
#include "HostSession.h"
#include "PadSession.h"

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

class RegistrationStore;

// What the next call meets, read from the behaviour file at each command:
// connect (the default), busy, noanswer, nocarrier, nodialtone, mute (no
// modem answers at all), silent, nakall, garbage, oversize, badrecord,
// drop <n> (the line drops after n bytes from the caller), padsilent (the
// network's PAD never answers).
struct CallBehaviour {
    std::string kind = "connect";
    long dropAfter = -1;
};
CallBehaviour ReadBehaviour(const std::string& file);

// The modem at the far end of the caller's serial port, together with the
// line behind it: Hayes commands, dialling, CONNECT at the line rate, the
// escape "+++" with its guard times, hang-up, and in data mode the line's
// bit errors and drops in front of the answering host.
class HayesModem {
public:
    using Clock = std::chrono::steady_clock;
    struct Settings {
        long baud = 2400;
        double bitErrorRate = 0;
        unsigned seed = 1;
        std::string behaviourFile;
        std::string replyFile;   // the answer's command records, read at each call
        PadSettings pad;         // calls to other than its direct numbers meet the PAD first
    };
    HayesModem(Settings settings, RegistrationStore& store, std::function<void(const std::string&)> toCaller);
    ~HayesModem();

    // Called when the line drops in data mode: the caller's port loses its
    // carrier.
    void OnLineDrop(std::function<void()> dropped) { lineDropped_ = std::move(dropped); }

    // A byte from the caller, at its time on the line.
    void FromCaller(std::uint8_t byte, Clock::time_point now);
    // Moves time on: dialling results, guard times, the host's output.
    void Tick(Clock::time_point now);

private:
    enum class State { Command, Dialling, Data };
    void Reply(const std::string& verbose, const char* numeric);
    void RunCommandLine(const std::string& line, Clock::time_point now);
    void StartCall();
    void EndCall(bool carrierLost);
    std::uint8_t Noise(std::uint8_t byte);

    Settings settings_;
    RegistrationStore& store_;
    std::function<void(const std::string&)> toCaller_;
    std::function<void()> lineDropped_;
    State state_ = State::Command;
    bool echo_ = true, quiet_ = false, verbose_ = true;
    std::string line_;
    CallBehaviour behaviour_;
    Clock::time_point dialDone_{};
    Clock::time_point lastCallerByte_{};
    int pluses_ = 0;
    Clock::time_point plusesAt_{};
    long dataBytes_ = 0;
    std::mt19937 random_;
    std::unique_ptr<HostChannel> channel_;
    std::thread session_;
    int callNumber_ = 0;
    std::string dialled_;
};
