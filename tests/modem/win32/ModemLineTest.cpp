// The modem method's Win32 halves under Wine against the registration host:
// the prefix's COM1 is the host's pseudo-terminal, and the built-in line
// provider dials it with Hayes commands.
#include "HostFolder.h"
#include "FieldList.h"
#include "IdleHook.h"
#include "Win32ModemRegistrar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

class CommandLog : public RemoteCommandSink {
public:
    std::vector<std::string> seen;
    void RemoteCommand(const char* code, const char* tag, const std::string& text) override
    {
        seen.push_back(std::string(code, 4) + "|" + std::string(tag, 4) + "|" + text);
    }
};

// The trace of a call, shown when a call fails unexpectedly.
class TraceText : public ModemSink {
public:
    std::string text;
    void Write(const char* data, std::size_t length, bool newline) override
    {
        text.append(data, length);
        if (newline)
            text += "\r\n";
    }
};

class Link : public ModemWizardLink {
public:
    CommandLog commands;
    TraceText trace;
    ModemSink* TraceSink() override { return &trace; }
    bool ordered = false;
    HWND Window() override { return nullptr; }
    const Packet* ProductInfo() override { return nullptr; }
    RemoteCommandSink& Commands() override { return commands; }
    int LanguageOffset() override { return 0; }
    bool Ordered() override { return ordered; }
    void SetOrdered() override { ordered = true; }
};

FieldList Registration(const char* first = "Jane")
{
    FieldList r;
    r.Set("FNAM", first);
    r.Set("LNAM", "Doe");
    r.Set("_CAL", "5550127");
    return r;
}

Win32ModemRegistrar::Settings Settings()
{
    // As the wizard has it: the status line's pacing keeps the windows
    // answering.
    InstallPumpingPacer();
    Win32ModemRegistrar::Settings s;
    s.defaultNumber = "5550127";
    s.directNumber = "6135550127";
    s.port = "COM1";
    s.dumpFile = HostFile("ModemDump.txt");
    return s;
}

TEST(ModemLine, ARegistrationByModemReachesTheHost)
{
    WriteHostFile("behaviour", "connect\n");
    WriteHostFile("reply", "SETF CITY Ottawa\nNSCR\n");
    Link link;
    Win32ModemRegistrar registrar(link, Settings());
    FieldList record = Registration();
    const DWORD start = GetTickCount();
    ASSERT_TRUE(registrar.RegisterByModem(record)) << link.trace.text;
    // Dialling, the exchange at 2400 bit/s and hanging up, with no retry.
    EXPECT_LT(GetTickCount() - start, 30000u);
    EXPECT_TRUE(link.ordered);
    const std::string log = WaitForCalls(1);
    EXPECT_NE(std::string::npos, log.find("call-0001.txt answered=1")) << log;
    EXPECT_EQ("TYPE:Register\nFNAM:Jane\nLNAM:Doe\n", ReadHostFile("store\\call-0001.txt"));
    const std::vector<std::string> expected = {"SETF|CITY|Ottawa", "NSCR|    |"};
    EXPECT_EQ(expected, link.commands.seen);

    // The second call orders; the diagnostic mode writes the dump.
    FieldList again = Registration("modemdump");
    ASSERT_TRUE(registrar.RegisterByModem(again)) << ReadHostFile("ModemDump.txt");
    WaitForCalls(2);
    EXPECT_EQ("TYPE:Order\nFNAM:modemdump\nLNAM:Doe\n", ReadHostFile("store\\call-0002.txt"));
    const std::string dump = ReadHostFile("ModemDump.txt");
    EXPECT_NE(std::string::npos, dump.find("\r\nSent 21  @ ")) << dump.substr(0, 400);
    EXPECT_NE(std::string::npos, dump.find("\r\nRcvd ")) << dump.substr(0, 400);
    EXPECT_NE(std::string::npos, dump.find("||  .....   ..Y.Z")) << dump.substr(0, 400);
}

TEST(ModemLine, ABusyLineFailsTheCall)
{
    WriteHostFile("behaviour", "busy\n");
    Link link;
    Win32ModemRegistrar registrar(link, Settings());
    FieldList record = Registration();
    const DWORD start = GetTickCount();
    EXPECT_FALSE(registrar.RegisterByModem(record));
    EXPECT_FALSE(link.ordered);
    // Dialling, the busy signal, and the message left for 3.5 seconds.
    EXPECT_LT(GetTickCount() - start, 20000u);
}

// Collects every text the call's windows are given (the status line among
// them), as it is set: a message shown just before the window closes counts.
class ShownTexts {
public:
    ShownTexts()
    {
        live_ = this;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, OnMessage, nullptr, GetCurrentThreadId());
    }
    ~ShownTexts()
    {
        if (hook_)
            UnhookWindowsHookEx(hook_);
        live_ = nullptr;
    }
    bool Contains(const char* text) const
    {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& s) { return s.find(text) != std::string::npos; });
    }
    std::string Joined() const
    {
        std::string all;
        for (const std::string& s : shown)
            all += s + " | ";
        return all;
    }
    std::vector<std::string> shown;

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && live_ && m->message == WM_SETTEXT && m->lParam)
            live_->shown.push_back(reinterpret_cast<const char*>(m->lParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static ShownTexts* live_;
    HHOOK hook_ = nullptr;
};
ShownTexts* ShownTexts::live_ = nullptr;

// The registration file of the host's latest call, as its log names it.
std::string LatestStored()
{
    std::istringstream log(ReadHostFile("store\\calls.log"));
    std::string line, how, name;
    while (std::getline(log, line))
        if (!line.empty())
            std::istringstream(line) >> how >> name;
    return name.empty() || name == "-" ? std::string() : ReadHostFile("store\\" + name);
}

TEST(ModemLine, ALineDroppedMidPacketEndsTheCallAtOnce)
{
    // The line drops in the middle of the first data packet: the built-in
    // line finds the lost line, not the exchange's time-outs (about 70 s).
    WriteHostFile("behaviour", "drop 20\n");
    Link link;
    Win32ModemRegistrar registrar(link, Settings());
    FieldList record = Registration();
    const DWORD start = GetTickCount();
    bool ok;
    std::string shown;
    {
        ShownTexts texts;
        ok = registrar.RegisterByModem(record);
        EXPECT_TRUE(texts.Contains("Remote Party Disconnected")) << texts.Joined();
        EXPECT_TRUE(texts.Contains("Connection failed")) << texts.Joined();
    }
    EXPECT_FALSE(ok);
    EXPECT_LT(GetTickCount() - start, 40000u) << link.trace.text;
    EXPECT_FALSE(link.ordered);
    EXPECT_NE(std::string::npos, link.trace.text.find("Line Dead in ComMgrCallback")) << link.trace.text;
    const std::string log = WaitForCalls(1);
    EXPECT_NE(std::string::npos, log.find("drop")) << log;

    // The host's line is fresh for the next call, which goes through.
    WriteHostFile("behaviour", "connect\n");
    WriteHostFile("reply", "");
    Link again;
    Win32ModemRegistrar second(again, Settings());
    FieldList next = Registration("Ann");
    ASSERT_TRUE(second.RegisterByModem(next)) << again.trace.text;
    WaitForCalls(2);
    EXPECT_EQ("TYPE:Register\nFNAM:Ann\nLNAM:Doe\n", LatestStored());
}

BOOL CALLBACK PressCancel(HWND window, LPARAM)
{
    char title[32] = {0};
    GetWindowTextA(window, title, sizeof title);
    if (std::string(title) == "Status")
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

TEST(ModemLine, CancelEndsTheCallWhileDiallingAndDuringTheExchange)
{
    struct Case {
        const char* behaviour;
        DWORD pressAfter;
    } cases[] = {
        {"noanswer\n", 1500},
        {"silent\n", 9000},   // the host says nothing after CONNECT
    };
    for (const auto& c : cases) {
        WriteHostFile("behaviour", c.behaviour);
        Link link;
        Win32ModemRegistrar registrar(link, Settings());
        const DWORD mainThread = GetCurrentThreadId();
        const DWORD wait = c.pressAfter;
        std::thread presser([mainThread, wait] {
            Sleep(wait);
            EnumThreadWindows(mainThread, PressCancel, 0);
        });
        FieldList record = Registration();
        const DWORD start = GetTickCount();
        EXPECT_FALSE(registrar.RegisterByModem(record)) << c.behaviour;
        presser.join();
        // Cancelled, then the message left for 3.5 seconds and the hang-up.
        EXPECT_LT(GetTickCount() - start, c.pressAfter + 12000) << c.behaviour;
        EXPECT_FALSE(link.ordered);
    }
}

}  // namespace
