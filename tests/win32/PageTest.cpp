// The pages on real windows: the page line, the default button, the method
// page's choice and the events each kind of page keeps to itself.
#include "CtryDialerWind.h"
#include "ElementTestSupport.h"
#include "KvCombo.h"
#include "KvEdit.h"
#include "KvRegPage.h"
#include "ModemPage.h"
#include "RegWind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A controller that writes down every event reaching it.
struct EventRecorder : RegWind {
    using RegWind::RegWind;
    std::vector<int> codes;
    long OnEvent(KvWind* source, int code, long argument) override
    {
        codes.push_back(code);
        return RegWind::OnEvent(source, code, argument);
    }
};

// The wizard of a script, with that controller.
struct RecordedWizard {
    Wizard z{""};
    EventRecorder* recorder = nullptr;
    explicit RecordedWizard(const std::string& script)
    {
        z.build.factory = [this](KvInStream& in, ScriptInterpreter& s, WizardServices& services) {
            auto w = std::make_unique<EventRecorder>(in, &s, services);
            recorder = w.get();
            return std::unique_ptr<RegWind>(std::move(w));
        };
        z.Run(script);
    }
};

}  // namespace

TEST(Page, TitleOfThePageLine)
{
    struct Case {
        const char* title;
        const char* text;
    } cases[] = {
        {"BRIGHTVALE PRODUCT REGISTRATION", "BRIGHTVALE PRODUCT REGISTRATION"},
        {"_", ""},
        {"_Not shown", ""},
        {"Ends with a return\r", "Ends with a return"},
        {"Keeps its blanks  ", "Keeps its blanks  "},
    };
    for (const Case& c : cases) {
        Wizard z(std::string(">WIND T 0 0 300 300 0x200 T\n>PAGE -PER 0 0 580 480 1201 ") + c.title + "\n>END\n");
        ASSERT_EQ(1, z.w().PageCount()) << c.title;
        EXPECT_EQ(c.text, z.w().Page(0)->Text()) << c.title;
    }
}

TEST(Page, DefaultButtonAndFirstTabStop)
{
    Wizard z(">WIND T 0 0 300 300 0x200 T\n"
             ">PAGE -P00 0 0 300 300 1 _\n"
             ">CAPTION -CAP 10 0 100 20 Name\n"
             ">EDIT FRST 10 20 100 20 _\n"
             ">PUSHBUTTON -BAK 10 50 80 24 76 2000 0 Back\n"
             ">PUSHBUTTON -NEX +90 +0 +0 +0 77 2001 8 Next\n"
             ">PAGE -P01 0 0 300 300 1 _\n"
             ">PUSHBUTTON -NID 10 50 80 24 0 2000 8 No id\n"
             ">END\n");
    KvRegPage* page = z.w().Page(0);
    EXPECT_EQ(z.Tag("-NEX"), page->DefaultButton());
    SendMessageA(page->Handle(), DM_SETDEFID, 76, 0);   // another one marked meanwhile
    page->Activate();
    LRESULT id = SendMessageA(page->Handle(), DM_GETDEFID, 0, 0);
    EXPECT_EQ(DC_HASDEFID, HIWORD(id));
    EXPECT_EQ(77, LOWORD(id));
    EXPECT_EQ(z.Hwnd("FRST"), GetFocus());
    // A button without a control id cannot be the dialog's default.
    EXPECT_EQ(nullptr, z.w().Page(1)->DefaultButton());
}

TEST(Page, MethodListEntriesChooseTheMethodAndTheJump)
{
    const char script[] = ">LIST RegMethod\nWeb\nUpload\nMail\nModem\nFax form\nMail form\n"
                          ">WIND T 0 0 300 300 0x200 T\n"
                          ">METHODPAGE -RGM 0 0 300 300 1 _\n"
                          ">COMBO RegMethod -RMT 0 0 200 120 5 0 0 Web\n"
                          ">PUSHBUTTON -NEX 0 130 80 24 -1 822 8 Next >\n"
                          ">PUSHBUTTON -TWO 90 130 80 24 -1 2005 0 Skip\n"
                          ">PAGE -INT 0 0 300 300 1 _\n>PAGE -PER 0 0 300 300 1 _\n>PAGE -END 0 0 300 300 1 _\n"
                          ">END\n";
    struct Case {
        int entry;
        const char* button;
        int page;
        const char* method;
    } cases[] = {
        {0, "-NEX", 1, ";WEB"}, {1, "-NEX", 2, ";FTP"}, {2, "-NEX", 2, ";EMR"}, {3, "-NEX", 2, ";MDR"},
        {4, "-NEX", 2, ";FMR"}, {5, "-NEX", 2, ";BRR"},
        // A button that jumps by itself leaves the method as it was made.
        {3, "-TWO", 2, ";WEB"},
    };
    for (const Case& c : cases) {
        Wizard z(script);
        auto* list = z.Find<KvCombo>("-RMT");
        ASSERT_NE(nullptr, list);
        list->SetState(c.entry);
        SendMessageA(z.Hwnd(c.button), BM_CLICK, 0, 0);
        EXPECT_EQ(c.page, z.w().CurrentPage()) << c.entry << " " << c.button;
        EXPECT_EQ(c.method, z.Field(";MTH")) << c.entry << " " << c.button;
    }
}

TEST(Page, EventsAPageHandlesEndThere)
{
    RecordedWizard r(">WIND T 0 0 300 300 0x200 T\n"
                     ">METHODPAGE -RGM 0 0 300 300 1 _\n"
                     ">CAPTION -MCP 0 0 100 20 On the method page\n"
                     ">MODEMPAGE -REG 0 0 300 300 1 _\n"
                     ">CHECKBOX ;OTH 0 0 100 20 1 0 2 Other methods\n"
                     ">CHECKBOX CHK2 0 30 100 20 2 0 2 Another box\n"
                     ">END\n");
    ASSERT_NE(nullptr, r.recorder);
    struct Case {
        const char* source;
        int code;
        bool climbs;
    } cases[] = {
        {"-MCP", kEventStateChanged, true},  {"-MCP", kEventListChoice, true},
        {"-MCP", kEventGroupSelection, false}, {"-MCP", kEventTabForward, true},
        {";OTH", kEventStateChanged, false}, {"CHK2", kEventStateChanged, false},
        {"CHK2", kEventListChoice, false},   {"CHK2", kEventGroupSelection, false},
        {"CHK2", kEventTabForward, true},
    };
    for (const Case& c : cases) {
        KvWind* source = r.z.Tag(c.source);
        ASSERT_NE(nullptr, source) << c.source;
        r.recorder->codes.clear();
        source->SendEvent(c.code, 0);
        EXPECT_EQ(c.climbs ? 1u : 0u, r.recorder->codes.size()) << c.source << " " << c.code;
    }
}

TEST(Page, ModemPageFollowsTheGroupsChoiceHoweverMade)
{
    Wizard z(">WIND T 0 0 400 400 0x200 T\n"
             ">MODEMPAGE -REG 0 0 400 400 1 _\n"
             ">GROUP ;MTH 0 0 100 60 2 0x101\n"
             "\t>RADIOBUTTON ;FTP 0 0 80 20 3 0 2 ;FTP\n"
             "\t>RADIOBUTTON ;MDR 0 25 80 20 4 0 2 ;MDR\n"
             ">ENDGROUP\n"
             ">BASICGROUP -HID 110 0 280 60 7 0x20000\n"
             "\t>EDIT dlpr 0 0 40 20 _\n"
             ">ENDGROUP\n"
             ">COUNTRYDIALER -CTD 110 70 198 146 8 0\n"
             ">END\n");
    auto* dialer = z.Find<CtryDialerWind>("-CTD");
    ASSERT_NE(nullptr, dialer);
    std::vector<HWND> dialerWindows = {dialer->Hwnd(), dialer->NumberField()->Hwnd()};
    for (int i = 0; i < 3; ++i)
        dialerWindows.push_back(dialer->List(static_cast<CtryDialerWind::Level>(i))->Hwnd());
    // Loaded as the record loads a group: by the caption of the button to select.
    for (const char* method : {";MDR", ";FTP", ";MDR"}) {
        z.Tag(";MTH")->SetValue(method);
        bool modem = std::string(method) == ";MDR";
        EXPECT_EQ(modem, Shown(z.Hwnd("-HID"))) << method;
        EXPECT_EQ(modem, IsWindowEnabled(z.Hwnd("dlpr")) != FALSE) << method;
        for (HWND w : dialerWindows)
            EXPECT_EQ(modem, IsWindowEnabled(w) != FALSE) << method << " " << GetDlgCtrlID(w);
    }
}
