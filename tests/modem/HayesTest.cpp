/*
 * Checks how modem answers become codes and call states, without a modem. MatchResponse and
 * ComposeCommand are tested on plain strings; whole calls run through Dial, which plays the modem
 * on a virtual clock and collects the states reported. Hanging up is tested directly on a scripted
 * port.
 */
#include "HayesCall.h"
#include "HayesResponse.h"
#include "ModemTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Hayes, MatchResponseTakesTheLastRowFirst)
{
    // Several rows can fit one answer: 2400 has its own, while 9600 falls back to plain "CONNECT"
    // with code 99. A numeric "7" reports the text of the busy row. Echo before the result does no
    // harm.
    struct Case {
        const char* answer;
        int code;
        const char* matched;
    } cases[] = {
        {"\r\nCONNECT 9600\r\n", 99, "CONNECT"},
        {"\r\nCONNECT 2400\r\n", 10, "\r\nCONNECT 2400\r\n"},
        {"ATE0\r\r\nOK\r\n", 0, "\r\nOK\r\n"},
        {"\r7\r", 7, "\r\nBUSY\r\n"},
        {"\r\nNO DIALTONE\r\n", 6, "\r\nNO DIALTONE\r\n"},
        {"JUNK", 0, "JUNK"},
        {"nothing", -1, ""},
    };
    for (const auto& c : cases) {
        // Starts as "x" to show that an unmatched answer clears it.
        std::string matched = "x";
        EXPECT_EQ(c.code, MatchResponse(c.answer, &matched)) << c.answer;
        EXPECT_EQ(c.matched, matched) << c.answer;
    }
    EXPECT_EQ("ATE0Q0H0\r", ComposeCommand("AT", "E0", "Q0", "H0", "\r"));
}

// Runs a complete call in its constructor, so a test only looks at the outcome. The write handler
// keeps a pointer to this object, so it must not be copied or moved.
struct Dial {
    VirtualClock clock;
    ScriptedPort port{clock};
    HayesCall call{port};
    std::vector<long> states;
    long reason = 0;

    // The modem answers "AT" with okAnswer and the dial with dialAnswer.
    Dial(const std::string& okAnswer, const std::string& dialAnswer)
    {
        port.open = true;
        port.onWrite = [this, okAnswer, dialAnswer](const std::string& block) {
            // An empty answer stands for a silent modem: nothing is scheduled and the call has to
            // time out by itself.
            if (block.rfind("ATE0", 0) == 0 && !okAnswer.empty())
                port.Arrive(clock.now + 100, okAnswer);
            if (block.rfind("ATDT", 0) == 0 && !dialAnswer.empty())
                port.Arrive(clock.now + 1500, dialAnswer);
        };
        call.Start("5550127", clock.now);
        // The cap of 120 virtual seconds stops the loop if a call never finishes.
        while (!call.Finished() && clock.now < 120000) {
            HayesCall::Event e = call.Step(clock.now);
            if (e.state) {
                states.push_back(e.state);
                // Overwritten with each state, so the reason left at the end belongs to the last
                // one.
                reason = e.reason;
            }
            clock.now += 20;
        }
    }
};

TEST(Hayes, TheModemsResultsBecomeCallStates)
{
    struct Case {
        const char* result;
        long state;
        long reason;
    } cases[] = {
        {"\r\nCONNECT 2400\r\n", kCallConnected, 0},
        {"\r\nCONNECT 9600\r\n", kCallConnected, 0},
        {"\r\nBUSY\r\n", kCallBusy, 0},
        {"\r\nNO ANSWER\r\n", kCallDisconnected, kDisconnectNoAnswer},
        {"\r\nNO DIALTONE\r\n", kCallDisconnected, kDisconnectNoDialTone},
        {"\r\nNO CARRIER\r\n", kCallDisconnected, kDisconnectUnknown},
        {"", kCallDisconnected, kDisconnectNoAnswer},
    };
    for (const auto& c : cases) {
        Dial d("\r\nOK\r\n", c.result);
        // Must stop the test on failure, because the lines below index three states. Silence after
        // dialling ends like "NO ANSWER".
        ASSERT_EQ(3u, d.states.size()) << c.result;
        EXPECT_EQ(kCallDialTone, d.states[0]);
        EXPECT_EQ(kCallDialing, d.states[1]);
        EXPECT_EQ(c.state, d.states[2]) << c.result;
        EXPECT_EQ(c.reason, d.reason) << c.result;
        EXPECT_NE(std::string::npos, d.port.written.find("ATDT5550127\r"));
    }
}

TEST(Hayes, NoModemAnsweringEndsTheCallAfterThreeWakeUps)
{
    Dial d("", "");
    ASSERT_EQ(1u, d.states.size());
    EXPECT_EQ(kCallDisconnected, d.states[0]);
    EXPECT_EQ(kDisconnectUnavailable, d.reason);
    // Three tries and no "ATDT": without an OK the number is never dialled.
    EXPECT_EQ("ATE0Q0V1\rATE0Q0V1\rATE0Q0V1\r", d.port.written);
    EXPECT_LE(d.clock.now, 6100u);
}

TEST(Hayes, HangupEscapesWithGuardTimes)
{
    VirtualClock clock;
    ScriptedPort port(clock);
    port.open = true;
    HayesCall::Hangup(port, clock);
    EXPECT_EQ("+++ATH0\r", port.written);
    // A modem takes "+++" as an escape only with silence around it, so the waits must add up to at
    // least 2300 ms.
    EXPECT_GE(clock.now, 2300u);
}

}  // namespace
