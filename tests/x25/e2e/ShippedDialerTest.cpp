// The country dialer of the shipped wizard under Wine, driven through its
// windows: on the modem page it follows the chosen method, its lists
// cascade as the user picks country, city and number, and the number to
// call reaches the record under "_CAL". Register then calls that access
// number through the registration host's PAD on the prefix's COM1.
#include "HostFolder.h"
#include "ReceivedInDump.h"
#include "WizardHookClient.h"
#include "UiDriver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ShippedDialer : public ::testing::Test {
protected:
    UiDriver ui;
    HWND wizard = nullptr;
    std::string work = UiDriver::ArtifactDirectory("x25-shipped-dialer");
    std::string dumpPath = work + "record.txt";
    std::string program = UiDriver::ProgramDirectory() + "test\\BRV2.exe";

    void SetUp() override
    {
        ForgetRememberedAnswers();
        DeleteFileA(dumpPath.c_str());
        SetEnvironmentVariableA("FW_RECORD_DUMP", dumpPath.c_str());
    }
    void TearDown() override
    {
        if (wizard)
            ui.PostClose(wizard);
    }
    HWND Tag(const char* tag) { return ui.FindByTag(wizard, tag); }
    void Press(const char* tag)
    {
        HWND b = nullptr;
        for (HWND w : ui.Children(wizard))
            if (ui.TagOf(w) == tag && ui.IsVisible(w))
                b = w;
        ASSERT_NE(nullptr, b) << tag;
        ASSERT_TRUE(ui.Click(b)) << ui.LastError();
        ui.Settle();
    }
    // The dialer's child of the given control id (1 to 3 the lists, 4 the number).
    HWND Child(int id) { return ui.FindById(Tag("_CAL"), id); }
    std::vector<std::string> Items(int id)
    {
        std::vector<std::string> items;
        const int n = ui.ComboCount(Child(id));
        for (int i = 0; i < n; ++i)
            items.push_back(ui.ComboItemText(Child(id), i));
        return items;
    }
    std::map<std::string, std::string> Fields()
    {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(wizard, RegisterWindowMessageA("Formwell.DumpRecord"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                            &result);
        std::map<std::string, std::string> fields;
        std::istringstream in(ReadFile(dumpPath));
        std::string line, list;
        while (std::getline(in, line)) {
            if (line.size() > 2 && line[0] == '[')
                list = line.substr(1, line.size() - 2);
            else if (list == "fields" && line.size() >= 5 && line[4] == ':')
                fields[line.substr(0, 4)] = line.substr(5);
        }
        return fields;
    }
    // A remote command handed over as the host's answer would bring it.
    void Remote(const char* code, const char* tag, const std::string& text)
    {
        std::string bytes = std::string(code, 4) + std::string(tag, 4) + text;
        COPYDATASTRUCT data = {0x46575243, static_cast<DWORD>(bytes.size()), &bytes[0]};
        DWORD_PTR result = 0;
        SendMessageTimeoutA(wizard, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                            &result);
        ui.Settle();
    }
    // The status dialog's line (control 2012 of the wizard's status
    // window), "" while none is up.
    std::string StatusLine()
    {
        // The window's own text, not WM_GETTEXT: the wizard does not answer
        // messages while the call pauses, and the line must still be read.
        for (HWND top : ui.TopWindows())
            if (HWND line = ui.FindById(top, 2012)) {
                char text[256] = "";
                GetWindowTextA(line, text, sizeof text);
                return text;
            }
        return std::string();
    }
    // Presses Register and follows the status line until the wizard is
    // usable again: each text the line showed, in turn, and how many
    // seconds after the press the last one came up.
    std::vector<std::string> RegisterAndWatch(double* lastAfterSeconds)
    {
        std::vector<std::string> shown;
        const DWORD start = GetTickCount();
        DWORD lastAt = start;
        HWND send = nullptr;
        for (HWND w : ui.Children(wizard))
            if (ui.TagOf(w) == "-RGS" && ui.IsVisible(w))
                send = w;
        if (!send || !PostMessageA(send, BM_CLICK, 0, 0))
            return shown;
        bool wasDisabled = false;
        while (GetTickCount() - start < 120000) {
            const std::string text = StatusLine();
            if (!text.empty() && (shown.empty() || shown.back() != text)) {
                shown.push_back(text);
                lastAt = GetTickCount();
            }
            const bool enabled = IsWindowEnabled(wizard);
            wasDisabled = wasDisabled || !enabled || !text.empty();
            if (wasDisabled && enabled && text.empty())
                break;
            Sleep(50);
        }
        *lastAfterSeconds = (lastAt - start) / 1000.0;
        ui.Settle();
        return shown;
    }
    // Picks a country and a city on the dialer; the number it puts in the field.
    std::string Pick(const char* country, const char* city)
    {
        ui.MouseClick(Tag(";OTH"));
        ui.MouseClick(Tag(";MDR"));
        ui.Settle();
        EXPECT_TRUE(ui.SelectComboItem(Child(1), country)) << ui.LastError();
        EXPECT_TRUE(ui.SelectComboItem(Child(2), city)) << ui.LastError();
        return ui.TextOf(Child(4));
    }
    std::string ShownPages()
    {
        std::string shown;
        for (HWND w : ui.Children(wizard))
            if (GetParent(w) == wizard && ui.IsVisible(w))
                shown += ui.TagOf(w) + " ";
        return shown;
    }
    // Fills the shipped pages in up to the page that sends.
    void ToTheModemPage(const char* firstName = "Ann")
    {
        ASSERT_TRUE(ui.Start(program, "", work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        ui.Settle();
        ASSERT_TRUE(ui.SelectCombo(Tag("-RMT"), 1)) << ui.LastError();
        Press("-NEX");
        for (auto [tag, value] : std::vector<std::pair<const char*, const char*>>{
                 {"FNAM", firstName}, {"LNAM", "Lee"}, {"ADD1", "1 Main Street"}, {"CITY", "Springfield"},
                 {"ZIPC", "12345"}, {"PHON", "555 123 4567"}, {"EMAL", "ann.lee@example.com"}, {"DOBM", "07"},
                 {"DOBY", "1970"}})
            ASSERT_TRUE(ui.SetText(Tag(tag), value)) << tag;
        ASSERT_TRUE(ui.SelectComboItem(Tag("STAT"), "CA")) << ui.LastError();
        ASSERT_TRUE(ui.SelectComboItem(Tag("CTRY"), "USA")) << ui.LastError();
        ui.MouseClick(Tag("-S02"));
        ui.MouseClick(Tag("VAGE"));
        Press("-NEX");
        ASSERT_TRUE(ui.SelectCombo(Tag("WHPR"), 3)) << ui.LastError();
        Remote("SETF", "PRDT", "3/5/2001");   // the three date popups through the record
        ui.MouseClick(Tag("CI02"));
        Press("-NEX");
        ui.SetText(Tag("AGE1"), "12");
        ui.SetText(Tag("NSPY"), "3");
        Press("-NEX");
        ASSERT_TRUE(ui.IsVisible(Tag("-REG"))) << ShownPages();
    }
};

TEST_F(ShippedDialer, FollowsTheMethodAndPutsThePickedNumberInTheRecord)
{
    ToTheModemPage();
    HWND dialer = Tag("_CAL");
    ASSERT_NE(nullptr, dialer);
    EXPECT_EQ(1611, ui.IdOf(dialer));
    for (int id = 1; id <= 4; ++id)
        ASSERT_NE(nullptr, Child(id)) << id;
    EXPECT_EQ("CtMn", ui.TagOf(Child(1)));
    EXPECT_EQ("-Fnl", ui.TagOf(Child(4)));

    // The first number of the first city of the first country to begin with.
    EXPECT_EQ("USA-Canada", ui.TextOf(Child(1)));
    EXPECT_EQ("Toll Free", ui.TextOf(Child(2)));
    const std::string tollFree = ui.TextOf(Child(4));
    EXPECT_EQ(ui.TextOf(Child(3)), tollFree);
    EXPECT_EQ(161, ui.ComboCount(Child(1)));

    // Greyed with another method, usable with the modem.
    ui.MouseClick(Tag(";OTH"));
    ui.MouseClick(Tag(";MDR"));
    ui.Settle();
    for (int id = 1; id <= 4; ++id)
        EXPECT_TRUE(ui.IsEnabled(Child(id))) << id;
    EXPECT_TRUE(ui.IsEnabled(dialer));
    // The script's line: 160 by 240 at (145, 55) in the dialling details.
    const RECT group = ui.ScreenRect(Tag("-HID"));
    const RECT at = ui.ScreenRect(dialer);
    EXPECT_EQ(145, at.left - group.left);
    EXPECT_EQ(55, at.top - group.top);
    EXPECT_EQ(160, at.right - at.left);
    EXPECT_EQ(240, at.bottom - at.top);
    ui.SaveScreenshot(work + "modem-page.bmp");

    // Country, then city, then number.
    ASSERT_TRUE(ui.SelectComboItem(Child(1), "Austria")) << ui.LastError();
    const std::vector<std::string> cities = Items(2);
    ASSERT_FALSE(cities.empty());
    EXPECT_EQ(ui.TextOf(Child(3)), ui.TextOf(Child(4)));
    ASSERT_TRUE(ui.SelectComboItem(Child(2), "Vienna")) << ui.LastError();
    const std::vector<std::string> numbers = Items(3);
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(numbers[0], ui.TextOf(Child(4)));
    ASSERT_TRUE(ui.SelectCombo(Child(3), 1)) << ui.LastError();
    // Another number of the city is taken into the field; typing over it
    // gives the number to call.
    EXPECT_EQ(numbers[1], ui.TextOf(Child(4)));
    ASSERT_TRUE(ui.SetText(Child(4), numbers[0])) << ui.LastError();

    // Leaving the page keeps the number to call.
    Press("-BAK");
    std::map<std::string, std::string> fields = Fields();
    EXPECT_EQ(numbers[0], fields["_CAL"]);
    EXPECT_EQ(numbers[1], fields["CtMn"]);
    EXPECT_EQ(0u, fields.count("-Fnl"));

    Press("-NEX");
    ui.MouseClick(Tag(";EMR"));
    ui.Settle();
    for (int id = 1; id <= 4; ++id)
        EXPECT_FALSE(ui.IsEnabled(Child(id))) << id;
    EXPECT_FALSE(ui.IsEnabled(dialer));
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The host's latest note of a call, and the registration it kept ("" when none).
std::string LastNote()
{
    const std::vector<std::string> noted = Lines(ReadHostFile("store\\calls.log"));
    return noted.empty() ? std::string() : noted.back();
}
std::string LastRegistration()
{
    const std::string note = LastNote();
    const std::size_t at = note.find(" call-");
    return at == std::string::npos ? std::string()
                                   : ReadHostFile("store\\" + note.substr(at + 1, note.find(' ', at + 1) - at - 1));
}

TEST_F(ShippedDialer, AnAccessNumberCallArrivesAsADirectCallWouldAndTheDumpKeepsTheLogonSecret)
{
    std::ofstream(HostFile("behaviour")) << "connect\n";
    std::ofstream(HostFile("reply")) << "";
    // A network that echoes everything typed, the identity and password too.
    WriteHostFile("pad", "echo all\n");
    ClearStoredStatus("BRV2");
    DeleteFileA((work + "ModemDump.txt").c_str());
    // The diagnostic mode: the call's dump goes to the wizard's folder.
    ToTheModemPage("ModemDump");
    const std::string number = Pick("Austria", "Vienna");
    ASSERT_EQ('(', number[0]) << number;

    const int before = CallsLogged();
    Press("-RGS");
    ASSERT_TRUE(ui.WaitUntil([&] { return CallsLogged() > before; }, 120000));
    EXPECT_NE(std::string::npos, LastNote().find("connect via the PAD call-")) << LastNote();
    EXPECT_NE(std::string::npos, LastNote().find(" answered=1")) << LastNote();
    const std::string viaNetwork = LastRegistration();
    EXPECT_EQ(0u, viaNetwork.find("TYPE:Register\n")) << viaNetwork;
    EXPECT_NE(std::string::npos, viaNetwork.find("PROD:BRV2\n")) << viaNetwork;
    EXPECT_NE(std::string::npos, viaNetwork.find("FNAM:ModemDump\nLNAM:Lee\n")) << viaNetwork;
    EXPECT_EQ(std::string::npos, viaNetwork.find("\n_")) << viaNetwork;
    ASSERT_TRUE(ui.WaitUntil([] { return StoredStatus("BRV2").substr(0, 1) == "M"; }, 30000)) << StoredStatus("BRV2");

    // The dump shows the PAD dialogue; where the network echoed the identity
    // and the password it shows stars, in the characters and in the bytes.
    ASSERT_TRUE(ui.WaitUntil([&] { return ReadFile(work + "ModemDump.txt").find("Waiting for....\r\nconnected") !=
                                          std::string::npos; }, 10000));
    const std::string dump = ReadFile(work + "ModemDump.txt");
    EXPECT_NE(std::string::npos, dump.find("Waiting for....\r\nSITA NETWORK"));
    const std::string received = ReceivedInDump(dump);
    EXPECT_NE(std::string::npos, received.find("SITA NETWORK")) << received;
    EXPECT_NE(std::string::npos, received.find("NUI " + std::string(sizeof FW_TEST_X25_IDENTITY - 1, '*') + "\r"))
        << received;
    EXPECT_NE(std::string::npos, received.find("connected")) << received;
    for (const char* secret : {FW_TEST_X25_IDENTITY, FW_TEST_X25_PASSWORD}) {
        EXPECT_EQ(std::string::npos, dump.find(secret)) << secret;
        EXPECT_EQ(std::string::npos, received.find(std::string(secret).substr(0, 2))) << secret;
    }
    ui.PostClose(wizard);
    ui.WaitForExit(10000);
    wizard = nullptr;

    // The same answers on a direct call, in a new wizard run: the host keeps
    // the same registration, only the number picked differs.
    ForgetRememberedAnswers();
    ClearStoredStatus("BRV2");
    ToTheModemPage("ModemDump");
    const std::string direct = Pick("USA-Canada", "Direct");
    Press("-RGS");
    ASSERT_TRUE(ui.WaitUntil([&] { return CallsLogged() > before + 1; }, 120000)) << LastNote();
    EXPECT_EQ(0u, LastNote().find("connect call-")) << LastNote();
    EXPECT_NE(std::string::npos, LastNote().find(" answered=1")) << LastNote();
    const std::string viaDirect = LastRegistration();
    std::vector<std::string> a = Lines(viaNetwork), b = Lines(viaDirect);
    EXPECT_NE(a.end(), std::find(a.begin(), a.end(), "CtMn:" + number)) << viaNetwork;
    EXPECT_NE(b.end(), std::find(b.begin(), b.end(), "CtMn:" + direct)) << viaDirect;
    for (auto* lines : {&a, &b})
        lines->erase(std::remove_if(lines->begin(), lines->end(),
                                    [](const std::string& l) { return l.compare(0, 5, "CtMn:") == 0; }),
                     lines->end());
    EXPECT_EQ(a, b) << "via the network:\n" << viaNetwork << "direct:\n" << viaDirect;
    EXPECT_TRUE(ui.WaitUntil([] { return StoredStatus("BRV2").substr(0, 1) == "M"; }, 30000)) << StoredStatus("BRV2");
}

TEST_F(ShippedDialer, EachLogonFaultFailsTheCallAndLeavesThePageThenACallGetsThrough)
{
    // The logon's pauses and time-outs up to the step that fails, in
    // seconds: the dots' pause and each wait's time-out, with the pauses
    // and flushes between (a flush takes up to a second).
    struct Case {
        const char* fault;
        const char* behaviour;
        const char* pad;        // the network's settings for the call
        const char* hostNoted;  // in the host's note of the call
        double logonSeconds;
    } cases[] = {
        {"wrong identity", "connect\n", "identity BRVL9999\n", "failure=pad: identity or password refused", 8},
        {"wrong password", "connect\n", "password wrongone\n", "failure=pad: identity or password refused", 8},
        {"silent PAD", "padsilent\n", "", "failure=pad: the network stayed silent", 5},
        {"call request refused", "connect\n", "address 31100000999\n", "cleared", 19},
        // The line goes after the dots and part of the identity.
        {"line drop in the logon", "drop 10\n", "", "failure=pad: line gone at the PAD", 8},
    };
    ToTheModemPage();
    const std::string number = Pick("Austria", "Vienna");
    ASSERT_EQ('(', number[0]) << number;
    int calls = CallsLogged();
    for (const Case& c : cases) {
        WriteHostFile("behaviour", c.behaviour);
        WriteHostFile("pad", c.pad);
        ClearStoredStatus("BRV2");
        double lastAfter = 0;
        const std::vector<std::string> shown = RegisterAndWatch(&lastAfter);
        ASSERT_GE(shown.size(), 2u) << c.fault;
        std::string all;
        for (const std::string& text : shown)
            all += "[" + text + "] ";
        EXPECT_EQ("X25", shown[shown.size() - 2]) << c.fault << ": " << all;
        EXPECT_EQ("X25 Connection failed", shown.back()) << c.fault << ": " << all;
        // Not before the step's time-out, and not long after it: the dial
        // and the status lines' own pacing take the rest.
        EXPECT_GE(lastAfter, c.logonSeconds) << c.fault << ": " << all;
        EXPECT_LE(lastAfter, c.logonSeconds + 30) << c.fault << ": " << all;
        EXPECT_EQ("F", StoredStatus("BRV2").substr(0, 1)) << c.fault;

        // The host saw the call fail at the network.
        WaitForCalls(++calls);
        EXPECT_EQ(calls, CallsLogged()) << c.fault;
        EXPECT_NE(std::string::npos, LastNote().find("via the PAD - answered=0")) << c.fault << ": " << LastNote();
        EXPECT_NE(std::string::npos, LastNote().find(c.hostNoted)) << c.fault << ": " << LastNote();

        // The wizard is on its modem page with everything typed.
        EXPECT_TRUE(ui.IsVisible(Tag("-REG"))) << c.fault << ": " << ShownPages();
        EXPECT_TRUE(IsWindowEnabled(wizard)) << c.fault;
        EXPECT_EQ(number, ui.TextOf(Child(4))) << c.fault;
        EXPECT_EQ("Austria", ui.TextOf(Child(1))) << c.fault;
        std::map<std::string, std::string> fields = Fields();
        EXPECT_EQ("Ann", fields["FNAM"]) << c.fault;
        EXPECT_EQ("1 Main Street", fields["ADD1"]) << c.fault;
        EXPECT_EQ(number, fields["_CAL"]) << c.fault;
    }

    // The network back to normal: the next attempt of the same run gets through.
    WriteHostFile("behaviour", "connect\n");
    WriteHostFile("pad", "");
    ClearStoredStatus("BRV2");
    Press("-RGS");
    ASSERT_TRUE(ui.WaitUntil([&] { return CallsLogged() > calls; }, 120000));
    EXPECT_NE(std::string::npos, LastNote().find("connect via the PAD call-")) << LastNote();
    EXPECT_NE(std::string::npos, LastNote().find(" answered=1")) << LastNote();
    EXPECT_NE(std::string::npos, LastRegistration().find("FNAM:Ann\n")) << LastRegistration();
    EXPECT_TRUE(ui.WaitUntil([] { return StoredStatus("BRV2").substr(0, 1) == "M"; }, 30000)) << StoredStatus("BRV2");
}

}  // namespace
