// The host's PAD on its own: what it answers and echoes for a caller's
// lines, with its settings read again from its file at each call.
#include "PadSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

struct Heard {
    bool connected;
    std::string said;
};

// Runs one call: the caller's bytes, then, once the PAD has said what is
// awaited (or after 5 seconds), the line goes.
Heard Call(const PadSettings& settings, const std::string& typed, const std::string& awaited)
{
    HostChannel channel;
    bool connected = false;
    std::thread session([&] {
        std::string why;
        connected = PadSession(channel, settings, false).Run(&why);
    });
    for (char c : typed)
        channel.Deliver(static_cast<std::uint8_t>(c));
    std::string said;
    for (int i = 0; i < 500 && said.find(awaited) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        said += channel.TakeOutgoing();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    said += channel.TakeOutgoing();
    channel.Hangup();
    session.join();
    return {connected, said};
}

PadSettings Network()
{
    PadSettings pad;
    pad.identity = "NUI0042";
    pad.password = "s3cret-pw";
    pad.address = "31100000127";
    return pad;
}

const std::string kLogon = "...\rNUI NUI0042\rs3cret-pw\rPROF 3\rSET 6:1,4:2\r";

TEST(PadSession, AnswersEchoesAndHidesAsItsSettingsSay)
{
    struct Case {
        const char* settings;   // the PAD file's text
        std::string typed;
        bool connected;
        const char* says;       // in what the PAD sent back
        bool echoesSecrets;
    } cases[] = {
        {"", kLogon + "31100000127\r", true, "31100000127 connected", false},
        {"echo all\n", kLogon + "31100000127\r", true, "NUI NUI0042\r", true},
        {"address 31100000999\n", kLogon + "31100000127\r", false, "clr NP", false},
        {"password other\n", kLogon + "31100000127\r", false, "ERR NUI rejected", false},
        // A parameter value no PAD has is refused, not the end of the host.
        {"", kLogon + "SET 2:99999999999\r31100000127\r", true, "\r\nERR\r\n", false},
        {"", "...\r31100000127\r", false, "clr NA", false},
    };
    char pattern[] = "/tmp/fwpadtest-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    PadSettings pad = Network();
    std::string error;
    ASSERT_TRUE(pad.ReadFile(pattern, &error)) << error;
    for (const Case& c : cases) {
        // The same settings object for every call: the file decides.
        std::ofstream(pattern, std::ios::trunc) << c.settings;
        const Heard heard = Call(pad, c.typed, c.connected ? "connected" : c.says);
        EXPECT_EQ(c.connected, heard.connected) << c.settings << c.typed;
        EXPECT_NE(std::string::npos, heard.said.find(c.says)) << c.settings << heard.said;
        EXPECT_EQ(c.echoesSecrets, heard.said.find("NUI0042") != std::string::npos) << c.settings << heard.said;
        EXPECT_EQ(c.echoesSecrets, heard.said.find("s3cret-pw") != std::string::npos) << c.settings << heard.said;
    }
    std::remove(pattern);
}

TEST(PadSession, AFaultyFileChangesNoSetting)
{
    PadSettings pad = Network();
    std::string error;
    char pattern[] = "/tmp/fwpadtest-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(pattern, std::ios::trunc) << "address 31100000999\necho loud\n";
    EXPECT_FALSE(pad.ReadFile(pattern, &error));
    EXPECT_NE(std::string::npos, error.find("echo")) << error;
    EXPECT_EQ("31100000127", pad.address);
    // Read again at a call, a faulty file leaves the values of the start.
    std::ofstream(pattern, std::ios::trunc) << "";
    ASSERT_TRUE(pad.ReadFile(pattern, &error)) << error;
    std::ofstream(pattern, std::ios::trunc) << "address 31100000999\necho loud\n";
    EXPECT_EQ("31100000127", pad.AtCall(&error).address);
    EXPECT_TRUE(Call(pad, kLogon + "31100000127\r", "connected").connected);
    std::remove(pattern);
}

}  // namespace
