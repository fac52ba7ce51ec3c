/*
 * Plays a modem with a registration host behind it. FromCaller collects bytes into a line for
 * RunCommandLine in command state, and in data state passes them through Noise into the channel.
 * Tick turns a finished dial into its result; on CONNECT it has StartCall run the host
 * conversation on a separate thread, and later ticks carry that thread's output back. Modem and
 * thread exchange their bytes through channel_, so EndCall has to hang up and join before it
 * releases the channel.
 */
#include "HayesModem.h"

#include "RegistrationStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

// An empty name or a file without a word gives the defaults, kind "connect" and dropAfter -1,
// which means no drop. "Drop 10" gives kind "drop" and dropAfter 10; "drop" without a number gives
// 0, so the first data byte ends the call.
CallBehaviour ReadBehaviour(const std::string& file)
{
    CallBehaviour b;
    if (file.empty())
        return b;
    std::ifstream in(file);
    std::string kind;
    if (in >> kind) {
        std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
        b.kind = kind;
        if (kind == "drop" && !(in >> b.dropAfter))
            b.dropAfter = 0;
    }
    return b;
}

// The seed is read from settings_, since the parameter has been moved from by then; this relies on
// settings_ being declared before random_.
HayesModem::HayesModem(Settings settings, RegistrationStore& store, std::function<void(const std::string&)> toCaller)
    : settings_(std::move(settings)), store_(store), toCaller_(std::move(toCaller)), random_(settings_.seed)
{
}

HayesModem::~HayesModem()
{
    EndCall(false);
}

void HayesModem::Reply(const std::string& verbose, const char* numeric)
{
    if (quiet_)
        return;
    toCaller_(verbose_ ? "\r\n" + verbose + "\r\n" : std::string(numeric) + "\r");
}

// Flips each of the eight bits independently with the configured probability, so a rate of 1 turns
// 0x41 into 0xBE. The same seed and the same sequence of bytes give the same errors.
std::uint8_t HayesModem::Noise(std::uint8_t byte)
{
    if (settings_.bitErrorRate <= 0)
        return byte;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int bit = 0; bit < 8; ++bit)
        if (uniform(random_) < settings_.bitErrorRate)
            byte ^= static_cast<std::uint8_t>(1 << bit);
    return byte;
}

void HayesModem::StartCall()
{
    state_ = State::Data;
    dataBytes_ = 0;
    pluses_ = 0;
    ++callNumber_;
    channel_ = std::make_unique<HostChannel>();
    HostFault fault = HostFault::None;
    if (behaviour_.kind == "silent")
        fault = HostFault::Silent;
    else if (behaviour_.kind == "nakall")
        fault = HostFault::NakAll;
    else if (behaviour_.kind == "garbage")
        fault = HostFault::Garbage;
    else if (behaviour_.kind == "oversize")
        fault = HostFault::Oversize;
    else if (behaviour_.kind == "badrecord")
        fault = HostFault::BadRecord;
    std::string how = behaviour_.kind;
    std::string answer;
    if (!settings_.replyFile.empty()) {
        std::ifstream in(settings_.replyFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A faulty reply file does not stop the call: the answer becomes empty and the reason is
        // stored with the call through how.
        std::string error;
        answer = ParseReplyCommands(text.str(), &error);
        if (!error.empty())
            how += " (reply file: " + error + ")";
    }
    const bool viaPad = !settings_.pad.ReachesHostDirectly(dialled_);
    const bool padSilent = behaviour_.kind == "padsilent";
    if (viaPad)
        how += " via the PAD";
    HostChannel* channel = channel_.get();
    // The thread works on copies and on a plain pointer to the channel, which stays valid because
    // EndCall joins before it resets channel_. If the PAD stage fails, the call is stored with
    // that reason and no host session runs.
    session_ = std::thread([this, channel, fault, how, answer, viaPad, padSilent] {
        if (viaPad) {
            std::string why;
            if (!PadSession(*channel, settings_.pad, padSilent).Run(&why)) {
                HostCall call;
                call.failure = "pad: " + why;
                store_.Keep(call, how);
                return;
            }
        }
        HostSession session(*channel, answer, fault);
        store_.Keep(session.Run(), how);
    });
}

// Hangup comes first because the session may be blocked in a read or a sleep, and join would
// otherwise wait for its timeouts. NO CARRIER is sent just for a loss in data state, so ATH is
// answered by its OK alone. Without a call this does no more than return to command state.
void HayesModem::EndCall(bool carrierLost)
{
    if (channel_)
        channel_->Hangup();
    if (session_.joinable())
        session_.join();
    channel_.reset();
    if (state_ == State::Data && carrierLost)
        Reply("NO CARRIER", "3");
    state_ = State::Command;
}

// Spaces and anything before "AT" are dropped, then letters are taken one by one with their
// optional number. "at s0=1 d 5551" becomes "S0=1D5551": S consumes 0, "=" and 1, and D takes
// "5551". One OK answers the whole line, except that O and D return early with results of their
// own.
void HayesModem::RunCommandLine(const std::string& raw, Clock::time_point now)
{
    std::string line;
    for (char c : raw)
        if (c != ' ')
            line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t at = line.find("AT");
    if (at == std::string::npos)
        return;
    line = line.substr(at + 2);
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i++];
        auto digit = [&](int fallback) {
            int v = fallback;
            if (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
                v = 0;
                while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
                    v = v * 10 + (line[i++] - '0');
            }
            return v;
        };
        switch (c) {
        case 'E': echo_ = digit(0) != 0; break;
        case 'Q': quiet_ = digit(0) != 0; break;
        case 'V': verbose_ = digit(0) != 0; break;
        case 'Z': echo_ = true; quiet_ = false; verbose_ = true; digit(0); break;
        case 'H': digit(0); EndCall(false); break;
        case 'O':
            digit(0);
            if (channel_) {
                state_ = State::Data;
                Reply("CONNECT " + std::to_string(settings_.baud), "10");
                return;
            }
            Reply("NO CARRIER", "3");
            return;
        case 'S':
            digit(0);
            if (i < line.size() && line[i] == '=') {
                ++i;
                digit(0);
            } else if (i < line.size() && line[i] == '?') {
                ++i;
            }
            break;
        case '&': if (i < line.size()) ++i; digit(0); break;
        case 'D':
            // The rest of the line is the number.
            state_ = State::Dialling;
            dialled_ = line.substr(i);
            // No reply is sent here; Tick reports the result once this time has passed.
            dialDone_ = now + std::chrono::milliseconds(behaviour_.kind == "noanswer" ? 4000 : 1500);
            return;
        default:
            digit(0);
            break;
        }
    }
    Reply("OK", "0");
}

void HayesModem::FromCaller(std::uint8_t byte, Clock::time_point now)
{
    const auto quietFor = now - lastCallerByte_;
    lastCallerByte_ = now;
    if (state_ == State::Data) {
        // "+++" after a second of quiet, then a second of quiet: command mode.
        if (byte == '+' && (pluses_ > 0 || quietFor >= std::chrono::seconds(1)) && pluses_ < 3) {
            ++pluses_;
            plusesAt_ = now;
            return;
        }
        // The held plus signs turned out to be data, so they go out ahead of the current byte to
        // keep the order. After "++a" the host gets both plus signs and then "a"; a fourth plus
        // sign also ends up here.
        if (pluses_ > 0 && channel_) {
            for (int i = 0; i < pluses_; ++i)
                channel_->Deliver(Noise('+'));
        }
        pluses_ = 0;
        // With dropAfter 10, ten bytes are delivered here and the eleventh ends the call and is
        // lost.
        if (behaviour_.dropAfter >= 0 && dataBytes_ >= behaviour_.dropAfter) {
            EndCall(true);
            if (lineDropped_)
                lineDropped_();
            return;
        }
        ++dataBytes_;
        if (channel_)
            channel_->Deliver(Noise(byte));
        return;
    }
    if (state_ == State::Dialling) {
        // Any key ends the dialling.
        state_ = State::Command;
        Reply("NO CARRIER", "3");
        return;
    }
    // Reading the file at each command byte lets a change take effect before the carriage return
    // runs the line.
    behaviour_ = ReadBehaviour(settings_.behaviourFile);
    if (behaviour_.kind == "mute")
        return;
    if (echo_)
        toCaller_(std::string(1, static_cast<char>(byte)));
    if (byte == '\r') {
        RunCommandLine(line_, now);
        // Beyond 256 characters further input is ignored until the carriage return, which still
        // runs what was kept.
        line_.clear();
    } else if (byte != '\n' && line_.size() < 256) {
        line_ += static_cast<char>(byte);
    }
}

void HayesModem::Tick(Clock::time_point now)
{
    if (state_ == State::Dialling && now >= dialDone_) {
        const std::string& k = behaviour_.kind;
        state_ = State::Command;
        if (k == "busy")
            Reply("BUSY", "7");
        else if (k == "noanswer")
            Reply("NO ANSWER", "8");
        else if (k == "nocarrier")
            Reply("NO CARRIER", "3");
        else if (k == "nodialtone")
            Reply("NO DIALTONE", "6");
        else {
            Reply("CONNECT " + std::to_string(settings_.baud), "10");
            StartCall();
        }
        return;
    }
    if (state_ != State::Data)
        return;
    // The call itself goes on: channel_ stays, and the host's output waits there until ATO returns
    // to data state or the call ends.
    if (pluses_ == 3 && now - plusesAt_ >= std::chrono::seconds(1)) {
        pluses_ = 0;
        state_ = State::Command;
        Reply("OK", "0");
        return;
    }
    // One or two plus signs followed by a second of silence are no escape, so they are delivered
    // late rather than lost.
    if (pluses_ > 0 && pluses_ < 3 && now - plusesAt_ >= std::chrono::seconds(1)) {
        for (int i = 0; i < pluses_ && channel_; ++i)
            channel_->Deliver(Noise('+'));
        pluses_ = 0;
    }
    if (channel_) {
        std::string out = channel_->TakeOutgoing();
        if (!out.empty()) {
            for (char& c : out)
                c = static_cast<char>(Noise(static_cast<std::uint8_t>(c)));
            toCaller_(out);
        }
    }
}
