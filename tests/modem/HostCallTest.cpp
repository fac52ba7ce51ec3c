// The modem call's core against the real registration host over a
// pseudo-terminal: Hayes dialling, the packet exchange, the host's store.
#include "CommDevice.h"
#include "FieldCodec.h"
#include "FieldList.h"
#include "HayesCall.h"
#include "HostProcess.h"
#include "ModemCall.h"
#include "ModemTestSupport.h"
#include "Packet.h"
#include "SerialDevice.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The dialling as the built-in line provider does it, on the terminal.
class TerminalDialer : public ModemDialer {
public:
    TerminalDialer(TerminalPort& port, RealClock& clock, const std::string& path) : port_(port), clock_(clock), path_(path) {}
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
            clock_.Wait(10);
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

class QuietUi : public ModemCallUi {
public:
    void ShowIcon(int) override {}
    void StartIconCycle(int, int) override {}
    void StopIconCycle(int) override {}
    void Hide() override {}
    bool Cancelled() override { return false; }
};

class Defaults : public TextTable {
public:
    std::string Text(const char*, int, const char* fallback) override { return fallback; }
};

class Commands : public RemoteCommandSink {
public:
    std::vector<std::string> seen;
    void RemoteCommand(const char* code, const char* tag, const std::string& text) override
    {
        seen.push_back(std::string(code, 4) + "|" + std::string(tag, 4) + "|" + text);
    }
};

struct Caller {
    RealClock clock;
    TerminalPort port;
    SerialDevice device;
    TerminalDialer dialer;
    QuietUi ui;
    Defaults texts;
    TextSink status;
    Commands commands;
    explicit Caller(const std::string& terminal) : device(clock, port, terminal), dialer(port, clock, terminal)
    {
        device.SetStatusDisplayer(&status);
    }
    bool Call(const FieldList& record, const Packet* product, bool order)
    {
        ModemCall call(device, dialer, ui, texts, {"5550127", "6135550127"});
        return call.Run(record, product, order, &commands);
    }
};

FieldList Registration()
{
    FieldList r;
    r.Set("FNAM", "Jane");
    r.Set("LNAM", "Doe");
    r.Set("_CAL", "5550127");
    r.Set("CITY", "Ottawa");
    return r;
}

TEST(HostCall, ARegistrationReachesTheHostAndItsCommandsComeBack)
{
    HostProcess host({});
    HostProcess::Write(host.folder + "/reply", "SETF FNAM Janet\nHIDF PHON\nSHOF PHON\nNSCR\nPSCR\nTCMD >EDIT NEWF 1 2 3 4 x\\n\n");
    HostProcess::Write(host.folder + "/behaviour", "connect\n");
    ASSERT_FALSE(host.terminal.empty());
    Caller caller(host.terminal);
    FieldList header;
    header.Set("PROD", "BRV2");
    Packet product('D');
    WriteFields(product, header, 0);
    product.Finish();
    ASSERT_TRUE(caller.Call(Registration(), &product, false)) << caller.status.text;
    const std::string log = host.WaitForCalls(1);
    EXPECT_NE(std::string::npos, log.find("call-0001.txt answered=1 packets=3")) << log;
    EXPECT_EQ("TYPE:Register\nPROD:BRV2\nFNAM:Jane\nLNAM:Doe\nCITY:Ottawa\n", host.Read("call-0001.txt"));
    const std::vector<std::string> expected = {"SETF|FNAM|Janet", "HIDF|PHON|", "SHOF|PHON|", "NSCR|    |",
                                               "PSCR|    |", "TCMD|    |>EDIT NEWF 1 2 3 4 x\n"};
    EXPECT_EQ(expected, caller.commands.seen);

    // A second call in the same run orders.
    ASSERT_TRUE(caller.Call(Registration(), nullptr, true)) << caller.status.text;
    host.WaitForCalls(2);
    EXPECT_EQ("TYPE:Order\nFNAM:Jane\nLNAM:Doe\nCITY:Ottawa\n", host.Read("call-0002.txt"));
}

TEST(HostCall, DiallingFaultsEndWithConnectionFailed)
{
    HostProcess host({});
    ASSERT_FALSE(host.terminal.empty());
    HostProcess::Write(host.folder + "/reply", "");
    struct Case {
        const char* behaviour;
        long state;
        long reason;
    } cases[] = {
        {"busy", kCallBusy, 0},
        {"noanswer", kCallDisconnected, kDisconnectNoAnswer},
        {"nodialtone", kCallDisconnected, kDisconnectNoDialTone},
        {"mute", kCallDisconnected, kDisconnectUnavailable},
    };
    for (const auto& c : cases) {
        HostProcess::Write(host.folder + "/behaviour", c.behaviour);
        Caller caller(host.terminal);
        EXPECT_FALSE(caller.Call(Registration(), nullptr, false)) << c.behaviour;
        EXPECT_EQ(c.state, caller.dialer.lastState) << c.behaviour;
        EXPECT_EQ(c.reason, caller.dialer.lastReason) << c.behaviour;
        ASSERT_FALSE(caller.status.lines.empty());
        EXPECT_EQ("Connection failed", caller.status.lines.back()) << c.behaviour;
    }
}

TEST(HostCall, AMalformedAnswerFailsWithoutHarm)
{
    HostProcess host({});
    ASSERT_FALSE(host.terminal.empty());
    HostProcess::Write(host.folder + "/reply", "NSCR\n");
    HostProcess::Write(host.folder + "/behaviour", "badrecord");
    Caller caller(host.terminal);
    // The frame itself is sound; its record claims more than it holds and
    // ends the command list.
    EXPECT_TRUE(caller.Call(Registration(), nullptr, false));
    EXPECT_TRUE(caller.commands.seen.empty());
}

}  // namespace

namespace {

// Faults of the host and the line after CONNECT: each call fails with
// "Connection failed" within the exchange's time-outs and claims no
// success. The cases run side by side, each with a host of its own.
TEST(HostCall, ExchangeFaultsFailHonestly)
{
    struct Case {
        const char* behaviour;
        unsigned maxSeconds;
    } cases[] = {
        {"nakall", 120},
        {"drop 30", 150},
        {"garbage", 150},
        {"oversize", 150},
    };
    struct Outcome {
        bool ok = true;
        std::string lastStatus;
        unsigned seconds = 0;
    };
    std::vector<Outcome> outcomes(sizeof cases / sizeof cases[0]);
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        runs.emplace_back([&, i] {
            HostProcess host({});
            HostProcess::Write(host.folder + "/reply", "NSCR\n");
            HostProcess::Write(host.folder + "/behaviour", cases[i].behaviour);
            Caller caller(host.terminal);
            const auto start = std::chrono::steady_clock::now();
            outcomes[i].ok = caller.Call(Registration(), nullptr, false);
            outcomes[i].seconds = static_cast<unsigned>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
            if (!caller.status.lines.empty())
                outcomes[i].lastStatus = caller.status.lines.back();
            EXPECT_TRUE(caller.commands.seen.empty()) << cases[i].behaviour;
        });
    }
    for (auto& r : runs)
        r.join();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_FALSE(outcomes[i].ok) << cases[i].behaviour;
        EXPECT_EQ("Connection failed", outcomes[i].lastStatus) << cases[i].behaviour;
        EXPECT_LE(outcomes[i].seconds, cases[i].maxSeconds) << cases[i].behaviour;
    }
}

}  // namespace
