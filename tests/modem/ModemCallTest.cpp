#include "CommandRecord.h"
#include "FieldList.h"
#include "ModemCall.h"
#include "ModemTestSupport.h"
#include "Packet.h"
#include "SerialDevice.h"

#include <gtest/gtest.h>

namespace {

// Gives a finished packet as raw bytes. The length is passed along because a frame may hold zeros.
std::string Frame(char type, const std::string& payload)
{
    Packet p(type);
    p.Append(payload.data(), static_cast<long>(payload.size()));
    p.Finish();
    return std::string(reinterpret_cast<const char*>(p.Bytes()), p.Length());
}

// Runs onDial before it returns the result, even when connects is false, so the port opens and the
// start signal is scheduled on a failed dial too.
class ScriptedDialer : public ModemDialer {
public:
    bool connects = true;
    std::vector<std::string> dialled;
    int hangups = 0;
    std::function<void()> onDial;
    bool Dial(const std::string& number) override
    {
        dialled.push_back(number);
        if (onDial)
            onDial();
        return connects;
    }
    void Hangup() override { ++hangups; }
};

// Puts the icons of all three calls into one list in the order they came; a cycle is noted by its
// first icon.
class Ui : public ModemCallUi {
public:
    bool cancelled = false;
    std::vector<int> icons;
    void ShowIcon(int icon) override { icons.push_back(icon); }
    void StartIconCycle(int first, int) override { icons.push_back(first); }
    void StopIconCycle(int icon) override { icons.push_back(icon); }
    void Hide() override {}
    bool Cancelled() override { return cancelled; }
};

// Returns the fallback, so the messages the tests expect are the call's built-in ones.
class Texts : public TextTable {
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

// A host on a scripted port: the start signal after the dial, 'Y' for each
// data frame, the answer after the field list.
struct Call {
    VirtualClock clock;
    ScriptedPort port{clock};
    SerialDevice device{clock, port, "COM1"};
    ScriptedDialer dialer;
    Ui ui;
    Texts texts;
    TextSink status;
    Commands commands;
    std::vector<std::string> frames;
    std::string answer = Frame('D', "");
    std::size_t answerAfterFrames = 2;

    Call()
    {
        device.SetStatusDisplayer(&status);
        dialer.onDial = [this] {
            port.open = true;
            port.Arrive(clock.now + 2000, Frame('N', ""));
        };
        port.onWrite = [this](const std::string& block) {
            if (block.size() > 10 && block[7] == 'D') {
                frames.push_back(block);
                port.Arrive(clock.now + 100, Frame('Y', ""));
                if (frames.size() == answerAfterFrames)
                    port.Arrive(clock.now + 300, answer);
            }
        };
    }
    bool Run(const FieldList& record, bool order = false, const Packet* productInfo = nullptr)
    {
        ModemCall call(device, dialer, ui, texts, {"5550127", "6135550127"});
        return call.Run(record, productInfo, order, &commands);
    }
};

// dlpr is put before the number when dialling, giving 95550127, and is also sent as a field; _CAL
// is not sent.
FieldList Record()
{
    FieldList r;
    r.Set("FNAM", "Ann");
    r.Set("_CAL", "5550127");
    r.Set("dlpr", "9");
    r.Set("LNAM", "Lee");
    return r;
}

TEST(ModemCall, SendsTheTypeAndTheFieldsAndHandsOnTheCommands)
{
    Call c;
    // A command is a four-letter code, a four-byte length with the high byte first, and the data.
    // HIDF has length 4, all of it the tag LNAM, so 12 bytes in total; PSCR has length 0 and a
    // blank tag. The explicit sizes keep the zeros in the strings.
    c.answer = Frame('D', std::string("HIDF\0\0\0\x04LNAM", 12) + std::string("PSCR\0\0\0\0", 8));
    ASSERT_TRUE(c.Run(Record(), true));
    ASSERT_EQ(2u, c.frames.size());
    EXPECT_EQ(std::string("TYPE:Order\0", 11), c.frames[0].substr(8, 11));
    // The fields take 9, 7 and 9 bytes with their zeros and the end mark 8, which makes 33.
    EXPECT_EQ(std::string("FNAM:Ann\0dlpr:9\0LNAM:Lee\0ZZZZ::\0\0", 33), c.frames[1].substr(8, 33));
    EXPECT_EQ(std::vector<std::string>{"95550127"}, c.dialer.dialled);
    const std::vector<std::string> expected = {"HIDF|LNAM|", "PSCR|    |"};
    EXPECT_EQ(expected, c.commands.seen);
    EXPECT_EQ("Receiving information", c.status.lines.back());
    EXPECT_EQ(ModemCall::kIconDone, c.ui.icons.back());
}

TEST(ModemCall, TheConversationInOrder)
{
    Call c;
    c.answerAfterFrames = 3;
    const std::string setf = std::string("SETF\0\0\0\x09LNAM\x04West", 17);
    const std::string tcmd = std::string("TCMD\0\0\0\x0c    HIDE X\n\0", 20);
    c.answer = Frame('D', setf + tcmd);
    Packet product('D');
    const std::string header("PROD:Kit\0ZZZZ::\0\0", 17);
    product.Append(header.data(), static_cast<long>(header.size()));
    product.Finish();
    ASSERT_TRUE(c.Run(Record(), false, &product));
    ASSERT_EQ(3u, c.frames.size());
    // The call's one data packet is started again for each of its frames.
    EXPECT_EQ(Frame('D', std::string("TYPE:Register\0", 14)).substr(0, 6), c.frames[0].substr(0, 6));
    EXPECT_EQ(2, c.frames[0][6]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(product.Bytes()), product.Length()), c.frames[1]);
    EXPECT_EQ(3, c.frames[2][6]);
    const std::vector<std::string> lines = {"Checking for modem", "Sending Product Info", "Sending your information",
                                            "Receiving information"};
    EXPECT_EQ(lines, c.status.lines);
    const std::vector<int> icons = {2014, 2016, 2017, 2019, 2014, 2021};
    EXPECT_EQ(icons, c.ui.icons);
    const std::vector<std::string> seen = {"SETF|LNAM|West", "TCMD|    |HIDE X\n"};
    EXPECT_EQ(seen, c.commands.seen);
}

TEST(ModemCall, AnAnswerWithoutCommandsCompletesTheCall)
{
    Call c;
    EXPECT_TRUE(c.Run(Record()));
    EXPECT_TRUE(c.commands.seen.empty());
}

TEST(ModemCall, FailuresEndWithTheirMessage)
{
    // The first two rows differ just in the cancel flag, which alone changes the message. The
    // third can connect, but no X.25 logon was set for it.
    struct Case {
        const char* what;
        bool connects;
        bool cancelled;
        const char* number;
        std::vector<std::string> lastLines;
    } cases[] = {
        {"dial fails", false, false, "5550127", {"Checking for modem", "Connection failed"}},
        {"cancel while dialling", false, true, "5550127", {"Checking for modem", "Connection Cancelled"}},
        {"access number", true, false, "(44) 20 7946 0000", {"X25", "X25 Connection failed"}},
    };
    for (const auto& k : cases) {
        Call c;
        c.dialer.connects = k.connects;
        c.ui.cancelled = k.cancelled;
        FieldList r = Record();
        r.Set("_CAL", k.number);
        EXPECT_FALSE(c.Run(r)) << k.what;
        ASSERT_GE(c.status.lines.size(), 2u) << k.what;
        EXPECT_EQ(k.lastLines, std::vector<std::string>(c.status.lines.end() - 2, c.status.lines.end())) << k.what;
        EXPECT_TRUE(c.frames.empty()) << k.what;
    }
}

TEST(ModemCall, AHostThatNeverAnswersFailsTheExchange)
{
    Call c;
    c.answer.clear();
    // Replaces the scripted host: data frames are still acknowledged, but no answer follows.
    c.port.onWrite = [&](const std::string& block) {
        if (block.size() > 10 && block[7] == 'D')
            c.port.Arrive(c.clock.now + 100, Frame('Y', ""));
    };
    EXPECT_FALSE(c.Run(Record()));
    EXPECT_EQ("Connection failed", c.status.lines.back());
    EXPECT_GE(c.dialer.hangups, 1);
}

}  // namespace
