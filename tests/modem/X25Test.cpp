/*
 * Runs the X25 logon against a scripted network end and checks what is typed, how long each step
 * waits and what reaches the log, the status line and the dump. In Pad, the device's writes go to
 * Hear(), which collects them into lines and queues the matching reply through Say() on the clock
 * the device runs by. LogonLines supplies the script, with its two secrets scrambled under the key
 * that SetStrings() is given too. Tests change the far end by setting silentAt or replacing
 * onWrite; a replacement has to pass blocks on to Hear() itself, or no reply comes.
 */
#include "Dumper.h"
#include "ModemTestSupport.h"
#include "Scramble.h"
#include "SerialDevice.h"
#include "X25.h"
#include "../x25/ReceivedInDump.h"

#include <gtest/gtest.h>


namespace {

const char* kKey = "w3Kd9!pX";
const std::string kIdentity = "BRVL0127";
const std::string kPassword = "loopback";

// String resource 803 as the program holds it: the identity and the
// password scrambled with the key.
class LogonLines : public StringSource {
public:
    std::vector<std::string> lines;
    LogonLines()
    {
        // Scramble() works in place, so copies are scrambled and the constants stay readable for
        // the checks.
        std::string identity = kIdentity, password = kPassword;
        Scramble(identity, kKey);
        Scramble(password, kKey);
        // The position of an entry gives its meaning, counted from 1: 9 is the address called, 10
        // the opening dots, 15 to 18 the texts to wait for. The empty entries hold places;
        // removing one would shift those behind it.
        lines = {"NUI", identity, password, "PROF 3", "SET 6:1,4:2", "SET 2:0", "SET 118:0,119:0,120:0",
                 "SET 2:0,3:0", "31100000127", "...", "", "", "", "", "SITA NETWORK", "password", "connected",
                 "active"};
    }
    std::string Line(int id, int line) override
    {
        return id == 803 && line >= 1 && line <= static_cast<int>(lines.size()) ? lines[line - 1] : std::string();
    }
};

// A PAD on the far end of the scripted port. `silentAt` names the step at
// which it stops answering: "banner", "prompt", "active" or "connected".
struct Pad {
    VirtualClock clock;
    ScriptedPort port{clock};
    SerialDevice device{clock, port, "COM5:"};
    LogonLines strings;
    TextSink log, status, dump;
    Dumper dumper{&dump};
    std::string silentAt;
    std::string typed;

    Pad()
    {
        device.Open();
        device.SetStrings(&strings, kKey);
        device.SetLogDisplayer(&log);
        device.SetStatusDisplayer(&status);
        device.SetDumper(&dumper);
        // The callback keeps this Pad's address, so the object must not be copied or moved once
        // built.
        port.onWrite = [this](const std::string& block) { Hear(block); };
    }
    void Say(const std::string& step, const std::string& text)
    {
        if (step != silentAt)
            port.Arrive(clock.now + 300, text);
    }
    void Hear(const std::string& block)
    {
        typed += block;
        // A line may come in several blocks, so text gathers in typed until a block ends in a
        // carriage return.
        if (block.empty() || block.back() != '\r')
            return;
        const std::string line = typed.substr(0, typed.size() - 1);
        typed.clear();
        // PROF and SET lines match nothing here and get no reply, so the logon has to go on
        // without one.
        if (line == "...")
            Say("banner", "\r\nSITA NETWORK\r\nPAD 0127 PORT 3\r\n");
        else if (line == "NUI " + kIdentity)
            Say("prompt", "\r\npassword: ");
        else if (line == kPassword)
            Say("active", "\r\nNUI active\r\n");
        else if (line == "31100000127")
            Say("connected", "\r\n31100000127 connected\r\n");
    }
};

TEST(X25, LogsOnWithTheLinesOfTheLogonScript)
{
    Pad pad;
    X25 x25(&pad.device);
    EXPECT_EQ(0, x25.Logon());
    // Script entries 7 and 8, the longer SET lines, are not among the expected bytes: SET 2:0 is
    // followed directly by the address.
    EXPECT_EQ("...\rNUI " + kIdentity + "\r" + kPassword + "\rPROF 3\rSET 6:1,4:2\rSET 2:0\r31100000127\r",
              pad.port.written);
    // The status lines are verbose ones.
    EXPECT_TRUE(pad.status.lines.empty());
    EXPECT_NE(std::string::npos, pad.log.text.find("Starting X25 logon\r\nModem ConnectStat is true"));
    EXPECT_NE(std::string::npos, pad.log.text.find("Dots are sent"));
    // The identity and the password are in the bytes sent and nowhere else.
    for (const std::string* text : {&pad.log.text, &pad.dump.text, &pad.status.text}) {
        EXPECT_EQ(std::string::npos, text->find(kIdentity));
        EXPECT_EQ(std::string::npos, text->find(kPassword));
    }
    // Either secret with its carriage return makes 9 bytes: the dump may tell the size of such a
    // block but, as the loop above checks, not its text.
    EXPECT_NE(std::string::npos, pad.dump.text.find("Sent 9  @"));
}

TEST(X25, VerboseModeShowsEachStep)
{
    Pad pad;
    pad.device.SetVerbose(true);
    EXPECT_EQ(0, X25(&pad.device).Logon());
    const std::vector<std::string> expected = {"Connected - Starting X25 Login", "Got Net Logon String",
                                               "Sending NUI's", "Waiting for Final X25 Connected Msg",
                                               "X25 Connected"};
    EXPECT_EQ(expected, pad.status.lines);
}

TEST(X25, EveryStepFailsWithinItsTimeOut)
{
    // Measured from the last text sent: the pauses before the wait, then the
    // wait's own time-out.
    struct Case {
        const char* silentAt;
        const char* sentLast;
        long timeoutMs;
    } cases[] = {
        {"banner", "...\r", 3000},
        {"prompt", "BRVL0127\r", 3000},
        {"active", "loopback\r", 3000},
        {"connected", "31100000127\r", 12000},
    };
    for (const Case& c : cases) {
        Pad pad;
        pad.silentAt = c.silentAt;
        unsigned long lastSend = 0;
        pad.port.onWrite = [&pad, &lastSend](const std::string& block) {
            // Overwritten at each block, so in the end it holds the time of the last one sent.
            lastSend = pad.clock.now;
            pad.Hear(block);
        };
        EXPECT_EQ(-108, X25(&pad.device).Logon()) << c.silentAt;
        // What was written must end with this text, which shows that the logon stopped at the
        // intended step and typed nothing further.
        const std::string tail = pad.port.written.substr(pad.port.written.size() - std::string(c.sentLast).size());
        EXPECT_EQ(c.sentLast, tail) << c.silentAt;
        EXPECT_GE(pad.clock.now - lastSend, static_cast<unsigned long>(c.timeoutMs)) << c.silentAt;
        // The extra 2100 ms leave room for the pauses: after the address, the logon must end
        // between 12000 and 14100 ms.
        EXPECT_LE(pad.clock.now - lastSend, static_cast<unsigned long>(c.timeoutMs) + 2100) << c.silentAt;
    }
}

TEST(X25, ASilentPadEndsTheLogonAfterAboutFiveSeconds)
{
    Pad pad;
    pad.silentAt = "banner";
    EXPECT_EQ(-108, X25(&pad.device).Logon());
    EXPECT_GE(pad.clock.now, 5000u);
    EXPECT_LE(pad.clock.now, 5300u);
}

TEST(X25, CancelOrALostLineEndsTheLogon)
{
    {
        Pad pad;
        pad.silentAt = "connected";
        CancelAt cancel(pad.clock, 8000);
        pad.device.SetIdle(&cancel);
        EXPECT_EQ(-108, X25(&pad.device).Logon());
        // The final wait alone lasts 12000 ms, so an end by 8500 shows that the cancel at 8000 was
        // heeded.
        EXPECT_LE(pad.clock.now, 8500u);
    }
    {
        Pad pad;
        pad.port.onWrite = [&pad](const std::string& block) {
            pad.Hear(block);
            // Hear() has already queued the reply to the password when reads start to fail, so the
            // logon must stop on the failed read, before PROF.
            if (block == "loopback\r")
                pad.port.failReads = true;
        };
        EXPECT_EQ(-108, X25(&pad.device).Logon());
        EXPECT_EQ(std::string::npos, pad.port.written.find("PROF"));
    }
}

// The result is the same -108 that a time-out or a cancel gives, so a caller cannot tell them
// apart by it.
TEST(X25, NoConnectedDeviceIsAFailure)
{
    Pad pad;
    pad.device.Close();
    EXPECT_EQ(-108, X25(&pad.device).Logon());
    EXPECT_TRUE(pad.port.written.empty());
    X25 forgotten(&pad.device);
    forgotten.Forget();
    EXPECT_EQ(-108, forgotten.Logon());
}

TEST(X25, AnEchoOfTheIdentityOrPasswordIsMaskedInTheDump)
{
    // The network echoes everything typed, and answers as it goes; the
    // echo arrives whole or byte by byte.
    for (bool byteByByte : {false, true}) {
        Pad pad;
        pad.port.onWrite = [&pad, byteByByte](const std::string& block) {
            // The echo is queued ahead of the reply, which Say() sets at 300 ms. Byte by byte, a
            // 9-byte block arrives from 10 to 50 ms, so a secret can reach the device in pieces
            // and must still be masked.
            if (byteByByte)
                for (std::size_t i = 0; i < block.size(); ++i)
                    pad.port.Arrive(pad.clock.now + 10 + 5 * i, block.substr(i, 1));
            else
                pad.port.Arrive(pad.clock.now + 10, block);
            pad.Hear(block);
        };
        EXPECT_EQ(0, X25(&pad.device).Logon()) << byteByByte;
        const std::string received = ReceivedInDump(pad.dump.text);
        EXPECT_NE(std::string::npos, received.find("SITA NETWORK")) << received;
        // The echo shows where each secret was, as stars.
        const std::string identityStars = "NUI " + std::string(kIdentity.size(), '*') + "\r";
        const std::string passwordStars = std::string(kPassword.size(), '*') + "\r";
        const std::size_t identityAt = received.find(identityStars);
        EXPECT_NE(std::string::npos, identityAt) << received;
        // Both secrets are 8 characters long and leave the same stars, so the search starts behind
        // the identity's; otherwise it would find those again.
        EXPECT_NE(std::string::npos, received.find(passwordStars, identityAt + identityStars.size())) << received;
        for (const std::string* secret : {&kIdentity, &kPassword}) {
            EXPECT_EQ(std::string::npos, received.find(*secret)) << byteByByte;
            EXPECT_EQ(std::string::npos, pad.dump.text.find(*secret)) << byteByByte;
            // Nor any beginning of one longer than a byte.
            EXPECT_EQ(std::string::npos, received.find(secret->substr(0, 2))) << byteByByte << received;
        }
        EXPECT_NE(std::string::npos, received.find("31100000127 connected")) << received;
        // The device has its own dumper back once the logon is over.
        EXPECT_EQ(&pad.dumper, pad.device.GetDumper());
    }
}

TEST(X25, ALineCutInTheMiddleOfAnEchoedSecretLeavesNoPartOfIt)
{
    Pad pad;
    pad.port.onWrite = [&pad](const std::string& block) {
        // The line goes in the middle of the password's echo.
        pad.port.Arrive(pad.clock.now + 10, block == kPassword + "\r" ? block.substr(0, 4) : block);
        // The password is not passed on, so "active" never follows, and the logon ends with 4 of
        // the 9 echoed bytes received.
        if (block != kPassword + "\r")
            pad.Hear(block);
    };
    EXPECT_EQ(-108, X25(&pad.device).Logon());
    const std::string received = ReceivedInDump(pad.dump.text);
    // Even two characters count as a leak: a partial match has to come out as stars although the
    // rest never arrives.
    EXPECT_EQ(std::string::npos, received.find(kPassword.substr(0, 2))) << received;
    EXPECT_NE(std::string::npos, received.find("****")) << received;
}

}  // namespace
