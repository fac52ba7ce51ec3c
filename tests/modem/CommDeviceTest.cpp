#include "CommDevice.h"
#include "Dumper.h"
#include "ModemTestSupport.h"
#include "Scramble.h"
#include "SerialDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Serves string resources from a map. Lines count from 1, and a number outside the list gives an
// empty string, as does an unknown id.
class Lines : public StringSource {
public:
    std::map<int, std::vector<std::string>> resources;
    std::string Line(int id, int line) override
    {
        auto& lines = resources[id];
        return line >= 1 && line <= static_cast<int>(lines.size()) ? lines[line - 1] : std::string();
    }
};

// A device already opened on a virtual clock. The members are built in the order they are
// declared, so clock and port must stay above the device that refers to them. The sinks are
// attached after Open, so the log starts without what opening may report.
struct Rig {
    VirtualClock clock;
    ScriptedPort port{clock};
    SerialDevice device{clock, port, "COM5:"};
    TextSink log;
    TextSink status;
    Rig()
    {
        device.Open();
        device.SetLogDisplayer(&log);
        device.SetStatusDisplayer(&status);
    }
};

TEST(CommDevice, OpenWithEmptyNameOpensTheFirstPort)
{
    VirtualClock clock;
    ScriptedPort port(clock);
    SerialDevice device(clock, port, "");
    EXPECT_EQ(0, device.Open());
    EXPECT_EQ("COM1:", port.openedName);
}

TEST(CommDevice, APortThatCannotBeSetUpIsReportedAndFails)
{
    struct Case {
        bool failOpen;
        BytePort::Prepared prepared;
        bool verbose;
        int boxes;              // the error box
        bool statusText;        // the system's text on the status line
        bool openAfter;
    } const cases[] = {
        {true, BytePort::kPrepared, false, 1, false, false},
        {true, BytePort::kPrepared, true, 0, true, false},
        {false, BytePort::kNoLineSettings, false, 1, false, false},
        {false, BytePort::kNoLineSettings, true, 0, true, false},
        {false, BytePort::kTimeoutsRefused, false, 0, false, true},
        {false, BytePort::kTimeoutsRefused, true, 0, true, true},
    };
    for (const Case& c : cases) {
        VirtualClock clock;
        ScriptedPort port(clock);
        port.failOpen = c.failOpen;
        port.prepared = c.prepared;
        SerialDevice device(clock, port, "COM3:");
        TextSink status;
        device.SetStatusDisplayer(&status);
        device.SetVerbose(c.verbose);
        EXPECT_EQ(kCommError, device.Open());
        EXPECT_EQ(c.boxes, port.errorBoxes);
        EXPECT_EQ(c.statusText, status.text.find("The port is in use.\r\n") != std::string::npos) << status.text;
        EXPECT_EQ(c.openAfter, port.IsOpen());
    }
}

TEST(CommDevice, APortLostDuringASendIsTraced)
{
    Rig rig;
    rig.port.onWrite = [&](const std::string&) { rig.port.open = false; };
    EXPECT_EQ(0, rig.device.Send("AT\r", 3));
    EXPECT_EQ((std::vector<std::string>{"About to SendPtr", "Bad Handle @ SerialDevice::SendPtr"}), rig.log.lines);
    EXPECT_EQ(0, rig.device.Send("AT\r", 3));
    EXPECT_EQ("About to SendPtr bad handle", rig.log.lines.back());
}

TEST(CommDevice, ReadSomeWaitsTriesTimesAHundredMilliseconds)
{
    Rig rig;
    char buffer[8];
    // Polls fall at 100, 200 and 300 ms, so bytes due at 250 are returned at 300, with two tries
    // unused. The second call finds nothing and uses its five tries, ending at 800.
    rig.port.Arrive(250, "ab");
    EXPECT_EQ(2, rig.device.ReadSome(buffer, 8, 5));
    EXPECT_EQ(300u, rig.clock.now);
    EXPECT_EQ(kCommTimeout, rig.device.ReadSome(buffer, 8, 5));
    EXPECT_EQ(800u, rig.clock.now);
}

TEST(CommDevice, AReadErrorAbortsTheDevice)
{
    Rig rig;
    char buffer[4];
    rig.port.Arrive(0, "x");
    rig.port.failReads = true;
    EXPECT_EQ(kCommError, rig.device.ReadSome(buffer, 4, 3));
    EXPECT_TRUE(rig.device.Aborted());
    // Reads are still set to fail here, so Reset clears the abort by itself and does not depend on
    // a working port.
    EXPECT_EQ(kCommOk, rig.device.Reset());
    EXPECT_FALSE(rig.device.Aborted());
}

TEST(CommDevice, WaitForStringRestartsAtTheFailingByte)
{
    // After a mismatch the failing byte is tried once more as the first byte wanted. In "OOK" the
    // second O fails against K but starts a new match, which K completes. In "AAAB" the third A
    // restarts with one A matched, so B meets the second A and the match is lost.
    struct Case {
        const char* arriving;
        const char* wanted;
        long expected;
    } cases[] = {
        {"OOK", "OK", kCommOk},
        {"xxOKxx", "OK", kCommOk},
        {"CONNECCONNECT", "CONNECT", kCommOk},
        // The running match does not look further back than the failing byte.
        {"CONNECONNECT", "CONNECT", kCommTimeout},
        {"AAAB", "AAB", kCommTimeout},
        {"ABABC", "ABC", kCommOk},
        {"no", "OK", kCommTimeout},
    };
    for (const auto& c : cases) {
        // A new rig per case, so bytes left over from one text cannot help the next.
        Rig rig;
        rig.port.Arrive(0, c.arriving);
        EXPECT_EQ(c.expected, rig.device.WaitForString(c.wanted, 300, 0)) << c.arriving;
    }
}

TEST(CommDevice, WaitForStringTimesOutAfterItsTimeOut)
{
    Rig rig;
    // The limit is in hundredths of a second: 300 means 3000 ms, with up to 200 ms allowed for the
    // last poll.
    EXPECT_EQ(kCommTimeout, rig.device.WaitForString("OK", 300, 0));
    EXPECT_GE(rig.clock.now, 3000u);
    EXPECT_LE(rig.clock.now, 3200u);
}

TEST(CommDevice, CancelEndsEveryWaitAtItsNextPoll)
{
    Rig rig;
    // Cancels at 1000 ms, long before the 30 seconds the wait would allow; 100 ms are granted for
    // noticing it.
    CancelAt cancel(rig.clock, 1000);
    rig.device.SetIdle(&cancel);
    EXPECT_EQ(kCommAborted, rig.device.WaitForString("OK", 3000, 0));
    EXPECT_LE(rig.clock.now, 1100u);
    // Sticky until a reset.
    char buffer[4];
    EXPECT_EQ(kCommAborted, rig.device.ReadSome(buffer, 4, 50));
    EXPECT_EQ(kCommAborted, rig.device.Send("x", 1));
}

TEST(CommDevice, ReadStreamReturnsAShortCountAndTerminatesIt)
{
    Rig rig;
    // One byte more than the ten asked for, as room for the closing zero. Filling with 'z' shows
    // that the zero at index 4 was written by ReadStream.
    char buffer[11];
    std::memset(buffer, 'z', sizeof buffer);
    rig.port.Arrive(0, "abcd");
    EXPECT_EQ(4, rig.device.ReadStream(buffer, 10, 4));
    EXPECT_EQ(0, buffer[4]);
    EXPECT_EQ(std::string::npos, rig.log.text.find("Timed out in stream"));
    // A short read is reported in the log only when verbose, which is why the first call left no
    // message.
    rig.device.SetVerbose(true);
    rig.port.Arrive(rig.clock.now, "ef");
    EXPECT_EQ(2, rig.device.ReadStream(buffer, 10, 4));
    EXPECT_NE(std::string::npos, rig.log.text.find("**** Timed out in stream ****\r"));
}

TEST(CommDevice, ComInMinCollectsAcrossReads)
{
    Rig rig;
    // Exactly the six bytes asked for, with no room for a zero, so the comparison below gives the
    // length.
    char buffer[6];
    rig.port.Arrive(0, "ab");
    rig.port.Arrive(400, "cdef");
    EXPECT_EQ(6, rig.device.ComInMin(buffer, 6, 10));
    EXPECT_EQ("abcdef", std::string(buffer, 6));
    EXPECT_NE(std::string::npos, rig.log.text.find("In ComInMin up to 2\r\n"));
}

TEST(CommDevice, FlushWithALimitStopsWhileBytesKeepArriving)
{
    Rig rig;
    // Noise every 50 ms for 20 seconds, far longer than the limit, so a Flush waiting for silence
    // alone would run well past 1300 ms.
    for (unsigned long t = 0; t < 20000; t += 50)
        rig.port.Arrive(t, "noise");
    EXPECT_EQ(kCommTimeout, rig.device.Flush(10, 100));
    EXPECT_LE(rig.clock.now, 1300u);
    Rig quiet;
    quiet.port.Arrive(0, "stale");
    EXPECT_EQ(kCommOk, quiet.device.Flush(10, 0));
    EXPECT_EQ(0, quiet.device.BytesWaiting());
}

TEST(CommDevice, DumpWritesRowsOfTen)
{
    TextSink sink;
    Dumper dumper(&sink);
    // Twelve bytes make one full row and a second one starting at offset 10. Hex values carry no
    // leading zero, so 0x01 shows as 1, and unprintable bytes become dots.
    const char bytes[] = "ABCDEFGHIJ\x01\x80";
    dumper.Dump("Sent", bytes, 12, 7);
    EXPECT_EQ("\r\nSent 12  @ 7\r\n"
              "   0    41 42 43 44 45    46 47 48 49 4a     ||  ABCDE   FGHIJ\r\n"
              "  10     1 80     ||  ..\r\n",
              sink.text);
    TextSink empty;
    Dumper(&empty).Dump("Rcvd", bytes, 0, 3);
    // With no bytes even the line end after the heading is missing, since it comes with the first
    // row.
    EXPECT_EQ("\r\nRcvd 0  @ 3", empty.text);
}

TEST(CommDevice, ADumperHandsBackTheTargetItOwned)
{
    auto owned = std::make_unique<TextSink>();
    TextSink* sink = owned.get();
    {
        Dumper dumper;
        dumper.AdoptTarget(std::move(owned));
        dumper.SetTarget(sink);
        dumper.Dump("Rcvd", "x", 1, 0);
    }
    owned.reset(sink);
    EXPECT_EQ(0u, sink->text.find("\r\nRcvd 1  @ 0"));
}

TEST(CommDevice, ScrambledLinesNeverReachTheTraceOrTheDump)
{
    const char* key = "k3y!Zq9w";
    std::string secret = "BRVL0127";
    std::string stored = secret;
    // Changes the string in place, so secret keeps the readable form for the comparisons.
    Scramble(stored, key);
    ASSERT_NE(secret, stored);
    Lines lines;
    lines.resources[803] = {"NUI", stored, ""};

    Rig rig;
    TextSink dump;
    Dumper dumper(&dump);
    rig.device.SetDumper(&dumper);
    rig.device.SetStrings(&lines, key);
    EXPECT_EQ(0, rig.device.SendIndirectString(803, 1, ' ', false));
    EXPECT_EQ(0, rig.device.SendIndirectString(803, 2, '\r', true));
    EXPECT_EQ(0, rig.device.SendIndirectString(803, 3, '\r', false));
    // The port receives the readable text, ending with the second call's '\r'; the third call adds
    // nothing, not even its own.
    EXPECT_EQ("NUI " + secret + "\r", rig.port.written);
    for (const std::string* text : {&rig.log.text, &dump.text}) {
        EXPECT_EQ(std::string::npos, text->find(secret));
        EXPECT_EQ(std::string::npos, text->find(stored));
    }
    // The dump still shows the length of the hidden line: eight characters and '\r' make 9. "NUI"
    // and its blank make 4.
    EXPECT_NE(std::string::npos, dump.text.find("Sent 9  @ 0"));
    EXPECT_NE(std::string::npos, dump.text.find("Sent 4  @ 0\r\n"));
}

TEST(CommDevice, SetNumberKeepsTheFirst255Characters)
{
    Rig rig;
    rig.device.SetNumber(std::string(300, '5'));
    EXPECT_EQ(255u, rig.device.Number().size());
}

TEST(CommDevice, SetBaudStepsThroughTheRateTable)
{
    Rig rig;
    rig.device.SetBaud(4);
    EXPECT_EQ(19200, rig.port.rate);
    rig.device.SetBaud(0);
    EXPECT_EQ(1200, rig.port.rate);
}

TEST(Timer, DivisionsTruncate)
{
    VirtualClock clock;
    clock.now = 1000;
    Timer timer(clock);
    // 61999 ms after the timer was made, each unit is cut and not rounded: 61.999 seconds give 61.
    clock.now += 61999;
    EXPECT_EQ(61, timer.Seconds());
    EXPECT_EQ(1, timer.Minutes());
    EXPECT_EQ(6199, timer.Hundredths());
}

}  // namespace
