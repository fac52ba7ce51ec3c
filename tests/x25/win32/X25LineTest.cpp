// A call to an access number through the modem method's Win32 halves under
// Wine: the prefix's COM1 is the registration host's line, whose PAD checks
// the logon against the build's settings before the host answers.
#include "HostFolder.h"
#include "FieldList.h"
#include "Scramble.h"
#include "Win32ModemRegistrar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {

class NoCommands : public RemoteCommandSink {
public:
    void RemoteCommand(const char*, const char*, const std::string&) override {}
};

class Link : public ModemWizardLink {
public:
    NoCommands commands;
    bool ordered = false;
    HWND Window() override { return nullptr; }
    const Packet* ProductInfo() override { return nullptr; }
    RemoteCommandSink& Commands() override { return commands; }
    int LanguageOffset() override { return 0; }
    bool Ordered() override { return ordered; }
    void SetOrdered() override { ordered = true; }
};

std::unique_ptr<ModemRegistrar> Registrar(Link& link)
{
    // The shipped settings, with the dump beside the host's files.
    Win32ModemRegistrar::Settings s;
    s.defaultNumber = FW_TEST_CENTRE_NUMBER;
    s.directNumber = FW_TEST_DIRECT_NUMBER;
    s.port = "COM1";
    s.dumpFile = HostFile("ModemDump.txt");
    s.scrambleKey = FW_TEST_SCRAMBLE_KEY;
    return std::make_unique<Win32ModemRegistrar>(link, s);
}

FieldList Registration()
{
    FieldList r;
    r.Set("FNAM", "ModemDump");
    r.Set("LNAM", "Doe");
    r.Set("_CAL", "(43) 1 555 0102");
    return r;
}

TEST(X25Line, AnAccessNumberCallLogsOnAndRegisters)
{
    WriteHostFile("behaviour", "connect\n");
    WriteHostFile("reply", "");
    Link link;
    auto registrar = Registrar(link);
    FieldList record = Registration();
    ASSERT_TRUE(registrar->RegisterByModem(record));
    const std::string log = WaitForCalls(1);
    EXPECT_NE(std::string::npos, log.find("connect via the PAD call-0001.txt answered=1")) << log;
    EXPECT_EQ("TYPE:Register\nFNAM:ModemDump\nLNAM:Doe\n", ReadHostFile("store\\call-0001.txt"));

    // The dump holds the PAD dialogue; the identity and the password appear
    // neither in clear nor scrambled, only as the length of what was sent.
    const std::string dump = ReadHostFile("ModemDump.txt");
    EXPECT_NE(std::string::npos, dump.find("Waiting for....\r\nSITA NETWORK\r\n")) << dump.substr(0, 600);
    EXPECT_NE(std::string::npos, dump.find("Waiting for....\r\nconnected\r\n"));
    for (std::string secret : {std::string(FW_TEST_X25_IDENTITY), std::string(FW_TEST_X25_PASSWORD)}) {
        EXPECT_EQ(std::string::npos, dump.find(secret));
        Scramble(secret, FW_TEST_SCRAMBLE_KEY);
        EXPECT_EQ(std::string::npos, dump.find(secret));
    }
    const std::string sentIdentity = "\r\nSent " + std::to_string(std::string(FW_TEST_X25_IDENTITY).size() + 1) + "  @ ";
    const std::size_t at = dump.find(sentIdentity);
    ASSERT_NE(std::string::npos, at);
    // Only the header: the next line is the trace, not a row of bytes.
    EXPECT_EQ(std::string::npos, dump.substr(at + sentIdentity.size(), 12).find("   0 "));
}

TEST(X25Line, ASilentNetworkFailsTheCall)
{
    WriteHostFile("behaviour", "padsilent\n");
    Link link;
    auto registrar = Registrar(link);
    FieldList record = Registration();
    record.Set("FNAM", "Jane");
    const DWORD start = GetTickCount();
    EXPECT_FALSE(registrar->RegisterByModem(record));
    // Dialling, the dots' pause and the banner's time-out, the message's
    // pause and the hang-up.
    EXPECT_LT(GetTickCount() - start, 30000u);
    EXPECT_FALSE(link.ordered);
    const std::string log = WaitForCalls(2);
    EXPECT_NE(std::string::npos, log.find("pad: the network stayed silent by request")) << log;
}

}  // namespace
