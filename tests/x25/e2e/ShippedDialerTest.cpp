// The country dialer of the shipped wizard under Wine, driven through its
// windows: on the modem page it follows the chosen method, its lists
// cascade as the user picks country, city and number, and the number to
// call reaches the record under "_CAL". Register then calls that access
// number through the registration host's PAD on the prefix's COM1.
#include "HostFolder.h"
#include "WizardHookClient.h"
#include "UiDriver.h"

#include <windows.h>

#include <gtest/gtest.h>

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
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, sizeof windows);
        DeleteFileA((std::string(windows) + "\\Formwell.dat").c_str());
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
    // Another number of the city is not taken into the field; typing is.
    EXPECT_EQ(numbers[0], ui.TextOf(Child(4)));
    ASSERT_TRUE(ui.SetText(Child(4), numbers[1])) << ui.LastError();

    // Leaving the page keeps the number to call.
    Press("-BAK");
    std::map<std::string, std::string> fields = Fields();
    EXPECT_EQ(numbers[1], fields["_CAL"]);
    EXPECT_EQ(numbers[1], fields["CtMn"]);
    EXPECT_EQ(0u, fields.count("-Fnl"));

    Press("-NEX");
    ui.MouseClick(Tag(";EMR"));
    ui.Settle();
    for (int id = 1; id <= 4; ++id)
        EXPECT_FALSE(ui.IsEnabled(Child(id))) << id;
    EXPECT_FALSE(ui.IsEnabled(dialer));
}

TEST_F(ShippedDialer, RegisterCallsThePickedAccessNumberThroughTheNetwork)
{
    std::ofstream(HostFile("behaviour")) << "connect\n";
    std::ofstream(HostFile("reply")) << "";
    DeleteFileA((work + "ModemDump.txt").c_str());
    // The diagnostic mode: the call's dump goes to the wizard's folder.
    ToTheModemPage("ModemDump");
    ui.MouseClick(Tag(";OTH"));
    ui.MouseClick(Tag(";MDR"));
    ui.Settle();
    ASSERT_TRUE(ui.SelectComboItem(Child(1), "Austria")) << ui.LastError();
    ASSERT_TRUE(ui.SelectComboItem(Child(2), "Vienna")) << ui.LastError();
    const std::string number = ui.TextOf(Child(4));
    ASSERT_EQ('(', number[0]) << number;

    Press("-RGS");
    ASSERT_TRUE(ui.WaitUntil([] { return !ReadHostFile("store\\calls.log").empty(); }, 120000));
    const std::string log = ReadHostFile("store\\calls.log");
    EXPECT_NE(std::string::npos, log.find("connect via the PAD call-0001.txt answered=1")) << log;
    const std::string stored = ReadHostFile("store\\call-0001.txt");
    EXPECT_EQ(0u, stored.find("TYPE:Register\n")) << stored;
    EXPECT_NE(std::string::npos, stored.find("PROD:BRV2\n")) << stored;
    EXPECT_NE(std::string::npos, stored.find("FNAM:ModemDump\nLNAM:Lee\n")) << stored;
    EXPECT_EQ(std::string::npos, stored.find("\n_")) << stored;
    ASSERT_TRUE(ui.WaitUntil([] { return StoredStatus("BRV2").substr(0, 1) == "M"; }, 30000)) << StoredStatus("BRV2");

    // The dump shows the PAD dialogue without the identity or the password.
    ASSERT_TRUE(ui.WaitUntil([&] { return ReadFile(work + "ModemDump.txt").find("Waiting for....\r\nconnected") !=
                                          std::string::npos; }, 10000));
    const std::string dump = ReadFile(work + "ModemDump.txt");
    EXPECT_NE(std::string::npos, dump.find("Waiting for....\r\nSITA NETWORK"));
    EXPECT_EQ(std::string::npos, dump.find(FW_TEST_X25_IDENTITY));
    EXPECT_EQ(std::string::npos, dump.find(FW_TEST_X25_PASSWORD));
}

}  // namespace
