// The modem call's core against the real registration host over a
// pseudo-terminal: Hayes dialling, the packet exchange, the host's store.
#include "CommDevice.h"
#include "Dumper.h"
#include "FieldCodec.h"
#include "FieldList.h"
#include "HostCall.h"
#include "HostProcess.h"
#include "ModemCall.h"
#include "ModemTestSupport.h"
#include "Packet.h"
#include "Scramble.h"
#include "SerialDevice.h"
#include "X25.h"

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

namespace {




// Keeps what the call hands on as text of the form code|tag|text, so a test can compare a whole
// command list at once. Code and tag are taken as exactly four characters, whether or not a zero
// follows; a command without a tag shows four blanks, as in "NSCR|    |".
class Commands : public RemoteCommandSink {
public:
    std::vector<std::string> seen;
    void RemoteCommand(const char* code, const char* tag, const std::string& text) override
    {
        seen.push_back(std::string(code, 4) + "|" + std::string(tag, 4) + "|" + text);
    }
};

// The calling side for one terminal. The order of the members matters: clock and port are
// constructed before the device and the dialer that are given them. Status lines and commands pile
// up over several calls on the same object, so a test that wants a fresh record makes a new one.
struct Caller {
    RealClock clock;
    TerminalPort port;
    SerialDevice device;
    TerminalDialer dialer;
    QuietUi ui;
    DefaultTexts texts;
    TextSink status;
    Commands commands;
    explicit Caller(const std::string& terminal) : device(clock, port, terminal), dialer(port, clock, terminal)
    {
        device.SetStatusDisplayer(&status);
    }
    // Not owned. While it is null the call has no X.25 logon to use; whoever sets it keeps the
    // object alive through Call.
    X25Logon* x25 = nullptr;
    // Makes a new ModemCall for every call but reuses the device, port and dialer, which lets a
    // second call follow the first on the same terminal. A null product leaves out the product
    // packet.
    bool Call(const FieldList& record, const Packet* product, bool order)
    {
        ModemCall call(device, dialer, ui, texts, {"5550127", "6135550127"});
        call.SetX25(x25);
        return call.Run(record, product, order, &commands);
    }
};

// The record the calls send. _CAL steers the dialling and is not passed to the host, which is why
// the stored files expected below lack it.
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
    // The host turns these lines into the commands of its answer. The doubled backslash puts a
    // backslash and an n into the file, and the host makes a line break of them: the TCMD text is
    // expected to end in a real one.
    HostProcess::Write(host.folder + "/reply", "SETF FNAM Janet\nHIDF PHON\nSHOF PHON\nNSCR\nPSCR\nTCMD >EDIT NEWF 1 2 3 4 x\\n\n");
    HostProcess::Write(host.folder + "/behaviour", "connect\n");
    // The name stays empty when the host did not report itself ready, and then there is nothing to
    // call.
    ASSERT_FALSE(host.terminal.empty());
    Caller caller(host.terminal);
    FieldList header;
    header.Set("PROD", "BRV2");
    // The product travels as a data packet of its own, and has to be finished before the call
    // sends it.
    Packet product('D');
    WriteFields(product, header, 0);
    product.Finish();
    ASSERT_TRUE(caller.Call(Registration(), &product, false)) << caller.status.text;
    // The host writes its log in its own time, so the test waits for the line before it reads the
    // stored file.
    const std::string log = host.WaitForCalls(1);
    // Three packets: the call type, the product and the fields. Without a product it would be two.
    EXPECT_NE(std::string::npos, log.find("call-0001.txt answered=1 packets=3")) << log;
    EXPECT_EQ("TYPE:Register\nPROD:BRV2\nFNAM:Jane\nLNAM:Doe\nCITY:Ottawa\n", host.Read("call-0001.txt"));
    const std::vector<std::string> expected = {"SETF|FNAM|Janet", "HIDF|PHON|", "SHOF|PHON|", "NSCR|    |",
                                               "PSCR|    |", "TCMD|    |>EDIT NEWF 1 2 3 4 x\n"};
    EXPECT_EQ(expected, caller.commands.seen);

    // A second call in the same run orders.
    ASSERT_TRUE(caller.Call(Registration(), nullptr, true)) << caller.status.text;
    // The count covers the whole log and not just the new call, hence 2.
    host.WaitForCalls(2);
    // No product was given this time, so the PROD line is gone, and the order flag changes the
    // type.
    EXPECT_EQ("TYPE:Order\nFNAM:Jane\nLNAM:Doe\nCITY:Ottawa\n", host.Read("call-0002.txt"));
}

TEST(HostCall, DiallingFaultsEndWithConnectionFailed)
{
    HostProcess host({});
    ASSERT_FALSE(host.terminal.empty());
    HostProcess::Write(host.folder + "/reply", "");
    // A busy line has a state of its own with reason 0, while the other three faults share one
    // state and differ just in the reason. Both values are therefore checked.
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
        // One host serves all four cases, so the behaviour has to be in place before the caller
        // dials.
        HostProcess::Write(host.folder + "/behaviour", c.behaviour);
        // A new caller per case keeps the dialer's last state and the status lines of the case
        // before out of the checks.
        Caller caller(host.terminal);
        EXPECT_FALSE(caller.Call(Registration(), nullptr, false)) << c.behaviour;
        EXPECT_EQ(c.state, caller.dialer.lastState) << c.behaviour;
        EXPECT_EQ(c.reason, caller.dialer.lastReason) << c.behaviour;
        // Taking the last line of an empty list is undefined, so this has to stop the test first.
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
    // The reply file asks for NSCR, yet not even that command may get through.
    EXPECT_TRUE(caller.commands.seen.empty());
}

}  // namespace

namespace {

// Faults of the host and the line after CONNECT: each call fails with
// "Connection failed" within the exchange's time-outs and claims no
// success. The cases run side by side, each with a host of its own.
TEST(HostCall, ExchangeFaultsFailHonestly)
{
    // The limit is in real seconds, since the callers here run on the real clock.
    struct Case {
        const char* behaviour;
        unsigned maxSeconds;
    } cases[] = {
        {"nakall", 120},
        {"drop 30", 150},
        {"garbage", 150},
        {"oversize", 150},
    };
    // Success is the starting value, so a run that ends without storing its result fails the
    // checks below.
    struct Outcome {
        bool ok = true;
        std::string lastStatus;
        unsigned seconds = 0;
    };
    // Sized before the threads start: each thread writes to its own element and the vector does
    // not move, so no lock is needed.
    std::vector<Outcome> outcomes(sizeof cases / sizeof cases[0]);
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run; the rest is shared by reference and outlives them through the joins.
        runs.emplace_back([&, i] {
            HostProcess host({});
            HostProcess::Write(host.folder + "/reply", "NSCR\n");
            HostProcess::Write(host.folder + "/behaviour", cases[i].behaviour);
            Caller caller(host.terminal);
            // Taken after the host is up, so its start does not count towards the limit.
            const auto start = std::chrono::steady_clock::now();
            outcomes[i].ok = caller.Call(Registration(), nullptr, false);
            // The cast drops fractions: 150.9 seconds count as 150 and still pass a limit of 150.
            outcomes[i].seconds = static_cast<unsigned>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
            if (!caller.status.lines.empty())
                outcomes[i].lastStatus = caller.status.lines.back();
            EXPECT_TRUE(caller.commands.seen.empty()) << cases[i].behaviour;
        });
    }
    // All threads have to end before the results are read, and a thread object destroyed without a
    // join would end the program.
    for (auto& r : runs)
        r.join();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_FALSE(outcomes[i].ok) << cases[i].behaviour;
        EXPECT_EQ("Connection failed", outcomes[i].lastStatus) << cases[i].behaviour;
        EXPECT_LE(outcomes[i].seconds, cases[i].maxSeconds) << cases[i].behaviour;
    }
}

}  // namespace

// ---------------------------------------------------------------- X.25
// Calls to an access number: the host's PAD takes the logon first.

namespace x25 {

// Scrambles the logon lines and is also handed to the device with them; the two uses have to agree
// or the logon sends the wrong text.
const char* kKey = "w3Kd9!pX";

// String resource 803 with the given identity, password and address.
class LogonLines : public StringSource {
public:
    std::vector<std::string> lines;
    // Identity and password come by value because they are scrambled in place. The address is
    // stored as it is.
    LogonLines(std::string identity, std::string password, const std::string& address)
    {
        Scramble(identity, kKey);
        Scramble(password, kKey);
        lines = {"NUI", identity, password, "PROF 3", "SET 6:1,4:2", "SET 2:0", "SET 118:0,119:0,120:0",
                 "SET 2:0,3:0", address, "...", "", "", "", "", "SITA NETWORK", "password", "connected", "active"};
    }
    // Lines count from 1 and the vector from 0. Another id, or a line such as 0 or 19 outside the
    // 18 entries, gives an empty string.
    std::string Line(int id, int line) override
    {
        return id == 803 && line >= 1 && line <= static_cast<int>(lines.size()) ? lines[line - 1] : std::string();
    }
};

// A host with a PAD in front of it, and a call through that PAD. The results are copied out of the
// caller, which ends with the call.
struct NetworkCall {
    HostProcess host{{"--pad", PadFile()}};
    static std::string PadFile()
    {
        // A static local is set up once even when several threads arrive together, so the parallel
        // cases share one file. It is complete before the path is returned, and so before the host
        // starts.
        static const std::string path = [] {
            char pattern[] = "/tmp/fwpad-XXXXXX";
            // mkstemp fills in the name within the array and opens the file; the descriptor is
            // closed because the text is written by name.
            const int fd = mkstemp(pattern);
            if (fd >= 0)
                close(fd);
            HostProcess::Write(pattern, "identity NUI0042\npassword s3cret-pw\naddress 31100000127\n"
                                        "direct 5550127 18005550127 6135550127\n");
            return std::string(pattern);
        }();
        return path;
    }
    NetworkCall() { HostProcess::Write(host.folder + "/reply", "SETF FNAM Janet\n"); }
    // Calls an access number with the given logon lines.
    bool Call(LogonLines lines, std::string* dump)
    {
        Caller caller(host.terminal);
        TextSink trace;
        Dumper dumper(&trace);
        caller.device.SetStrings(&lines, kKey);
        // The log and the dumper write to the same sink, so the returned dump holds both in the
        // order they came.
        caller.device.SetLogDisplayer(&trace);
        caller.device.SetDumper(&dumper);
        X25 logon(&caller.device);
        caller.x25 = &logon;
        FieldList record = Registration();
        // The country code in parentheses is what sends this call through the logon; the record's
        // own number would be dialled directly.
        record.Set("_CAL", "(43) 1 5550102");
        const bool ok = caller.Call(record, nullptr, false);
        *dump = trace.text;
        last = caller.status.lines;
        commands = caller.commands.seen;
        return ok;
    }
    std::vector<std::string> last;
    std::vector<std::string> commands;
};

TEST(HostCall, AnAccessNumberLogsOnToThePadAndRegistersThroughIt)
{
    NetworkCall net;
    ASSERT_FALSE(net.host.terminal.empty());
    HostProcess::Write(net.host.folder + "/behaviour", "connect\n");
    std::string dump;
    ASSERT_TRUE(net.Call(LogonLines("NUI0042", "s3cret-pw", "31100000127"), &dump)) << dump;
    const std::string log = net.host.WaitForCalls(1);
    EXPECT_NE(std::string::npos, log.find("connect via the PAD call-0001.txt answered=1 packets=2")) << log;
    // Identical to a direct call's registration.
    EXPECT_EQ("TYPE:Register\nFNAM:Jane\nLNAM:Doe\nCITY:Ottawa\n", net.host.Read("call-0001.txt"));
    EXPECT_EQ((std::vector<std::string>{"SETF|FNAM|Janet"}), net.commands);
    // The trace shows the PAD dialogue; the identity and the password only
    // as the lengths of what was sent.
    EXPECT_NE(std::string::npos, dump.find("Waiting for....\r\nSITA NETWORK\r\n"));
    EXPECT_NE(std::string::npos, dump.find("Waiting for....\r\nconnected\r\n"));
    // Each count is one more than the text: 7 characters of identity make 8, 9 of password make
    // 10.
    EXPECT_NE(std::string::npos, dump.find("Sent 8  @"));
    EXPECT_NE(std::string::npos, dump.find("Sent 10  @"));
    EXPECT_EQ(std::string::npos, dump.find("NUI0042"));
    EXPECT_EQ(std::string::npos, dump.find("s3cret-pw"));
}

TEST(HostCall, LogonFaultsEndWithTheNetworkFailure)
{
    // The caller sees the same failure in all four cases; the piece of the host's log tells that
    // each failed for its intended reason.
    struct Case {
        const char* behaviour;
        const char* password;
        const char* address;
        const char* hostSays;
    } cases[] = {
        {"connect", "wrong", "31100000127", "identity or password refused"},
        {"connect", "s3cret-pw", "31100000999", "call to 31100000999 cleared"},
        {"padsilent", "s3cret-pw", "31100000127", "silent by request"},
        {"drop 12", "s3cret-pw", "31100000127", "line gone"},
    };
    // Each on a host and line of its own, side by side: the waits are real.
    struct Outcome {
        bool ok = true;
        std::vector<std::string> status;
        std::string hostLog;
    };
    std::vector<Outcome> outcomes(std::size(cases));
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        runs.emplace_back([&cases, &outcomes, i] {
            NetworkCall net;
            // Leaves ok at true, so a host that did not start shows up as a failed check below.
            if (net.host.terminal.empty())
                return;
            HostProcess::Write(net.host.folder + "/behaviour", cases[i].behaviour);
            std::string dump;
            outcomes[i].ok = net.Call(LogonLines("NUI0042", cases[i].password, cases[i].address), &dump);
            outcomes[i].status = net.last;
            // Has to happen while net exists, as its host removes the folder with the log when it
            // is destroyed.
            outcomes[i].hostLog = net.host.WaitForCalls(1);
        });
    for (std::thread& t : runs)
        t.join();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Outcome& o = outcomes[i];
        EXPECT_FALSE(o.ok) << c.behaviour;
        // With fewer than two lines the index below would wrap round.
        ASSERT_GE(o.status.size(), 2u) << c.behaviour;
        EXPECT_EQ("X25", o.status[o.status.size() - 2]) << c.behaviour << " " << c.address;
        EXPECT_EQ("X25 Connection failed", o.status.back()) << c.behaviour << " " << c.address;
        EXPECT_NE(std::string::npos, o.hostLog.find(c.hostSays)) << o.hostLog;
        // The log names a call file once a registration gets through; here none may.
        EXPECT_EQ(std::string::npos, o.hostLog.find("call-")) << o.hostLog;
    }
}

}  // namespace x25

namespace {

// A line that drops in data mode hangs up the caller's terminal, as a lost
// carrier ends a port's call; the link then names a fresh terminal whose
// modem answers the next call.
TEST(HostCall, ADroppedLineHangsUpTheTerminalAndLinksAFreshOne)
{
    char pattern[] = "/tmp/fwlink-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string link = dir + "/com1";
    std::string first, fresh;
    {
        // The inner block ends the host before the checks at the bottom: its destructor sends
        // SIGTERM and waits for the process.
        HostProcess host({"--link", link});
        ASSERT_FALSE(host.terminal.empty());
        HostProcess::Write(host.folder + "/behaviour", "drop 4");
        RealClock clock;
        TerminalPort port;
        ASSERT_TRUE(port.Open(link));
        TerminalDialer dialer(port, clock, link);
        ASSERT_TRUE(dialer.Dial("5550127"));
        const std::uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        port.Write(data, sizeof data);
        // Every write fails once the terminal is hung up.
        bool hungUp = false;
        // Waits at most 100 times 50 ms, about 5 seconds, for the hang-up to reach this end.
        for (int i = 0; i < 100 && !hungUp; ++i) {
            clock.Wait(50);
            hungUp = port.Write(data, 1) < 0;
        }
        EXPECT_TRUE(hungUp);
        // readlink adds no closing zero; the zeroed array and the byte held back supply it.
        char target[256] = {0};
        ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
        // Still the first terminal, since the name is read once when the host starts.
        first = host.terminal;
        fresh = target;
        EXPECT_NE(first, fresh);

        HostProcess::Write(host.folder + "/behaviour", "connect");
        // The old port stays bound to the dead terminal, so the link has to be opened anew to
        // reach the fresh one.
        TerminalPort again;
        ASSERT_TRUE(again.Open(link));
        TerminalDialer redial(again, clock, link);
        EXPECT_TRUE(redial.Dial("5550127"));
        redial.Hangup();
    }
    // The host takes its link away when it stops.
    EXPECT_NE(0, access(link.c_str(), F_OK));
    // rmdir removes just an empty folder, so the link must be gone by now.
    rmdir(dir.c_str());
}

}  // namespace
