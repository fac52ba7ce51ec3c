// The wizard controller in this process, built from script text and driven
// through its own operations.
#include "App.h"
#include "Constraint.h"
#include "ElementTestSupport.h"
#include "ConstraintList.h"
#include "KvControl.h"
#include "KvRegPage.h"
#include "MethodPage.h"
#include "ModemPage.h"
#include "MossgateRegWind.h"
#include "RegWind.h"
#include "ScriptInterpreter.h"
#include "Win32ScriptEnvironment.h"
#include "WizardCommands.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rejects the text "bad" and counts its calls.
class RejectBad : public Constraint {
public:
    explicit RejectBad(const std::string& name) : Constraint(name) {}
    // Lets a test see that a move really asked the rule and was not refused for some other reason.
    int calls = 0;
    bool Check(const char* text) override
    {
        ++calls;
        // The text must not be null, since a std::string is built from it.
        return std::string(text) != "bad";
    }
};

// The order of the lines matters. A DEFAULTFLAG holds for the elements after it until the next
// one, so KEEP gets 0x200, STOR gets 0x8000 and the button gets neither. The initial values stand
// before the pages because the first page is filled from them. STOR has no initial value, which
// lets a test store one later.
const char kPages[] =
    ">WIND TEST 0 0 580 480 0x200 Test\n"
    ">SETINITIALVALUE NAME from record\n"
    ">SETINITIALVALUE KEEP from record\n"
    ">PAGE -P00 0 0 580 480 1 First\n"
    ">EDIT NAME 10 10 100 20 _\n"
    ">DEFAULTFLAG 0x200\n"
    ">EDIT KEEP 10 40 100 20 script\n"
    ">DEFAULTFLAG 0x8000\n"
    ">EDIT STOR 10 70 100 20 script\n"
    ">DEFAULTFLAG 0\n"
    ">PUSHBUTTON -NEX 10 100 75 23 -1 2001 8 Next\n"
    ">PAGE -P01 0 0 580 480 2 _\n"
    ">RULE NXTC OPT1 3 0\n"
    ">EDIT CHEK 10 10 100 20 _\n"
    ">PUSHBUTTON OPT1 10 40 75 23 -1 1 2 Option\n"
    ">PAGE -P02 0 0 580 480 3 Third\n"
    ">EDIT CITY 10 10 100 20 _\n"
    ">PAGE -P03 0 0 580 480 4 Fourth\n"
    ">REGSUCCESSPAGE -P02\n"
    ">END\n";

}  // namespace

TEST(RegWind, ScriptBuildsPagesAndShowsTheFirst)
{
    Wizard z(kPages);
    ASSERT_NE(nullptr, z.build.current);
    EXPECT_EQ(4, z.w().PageCount());
    EXPECT_EQ("-P00", z.Page());
    EXPECT_TRUE(Shown(z.w().Page(0)->Handle()));
    EXPECT_FALSE(Shown(z.w().Page(1)->Handle()));
    char title[64];
    GetWindowTextA(z.w().Handle(), title, sizeof title);
    // The title comes from the page on show. The WIND line's own title, "Test", has given way to
    // it.
    EXPECT_STREQ("First", title);
    // First visit: 0x200 keeps the script's text, 0x8000 loads only for a stored registration.
    EXPECT_EQ("from record", z.Tag("NAME")->Text());
    EXPECT_EQ("script", z.Tag("KEEP")->Text());
    EXPECT_EQ("script", z.Tag("STOR")->Text());
    EXPECT_NE(nullptr, z.w().Page(0)->DefaultButton());
}

TEST(RegWind, NavigationCommandsAndTheirBounds)
{
    // Moves stop at the ends: 2000 on page 0 and 2001 on page 3 stay where they are. 2004 goes two
    // pages back, from 3 to 1, and 4242, a code without a move, changes nothing.
    struct Case {
        int from;
        int code;
        int to;
    } cases[] = {
        {0, 2000, 0}, {0, 2001, 1}, {3, 2001, 3}, {2, 2005, 3}, {3, 2004, 1},
        {0, 2008, 3}, {3, 2027, 0}, {1, 2013, 2}, {2, 2012, 1}, {1, 4242, 1},
    };
    for (const Case& c : cases) {
        // A new wizard for each case, so that no visit or collected value of an earlier case plays
        // a part.
        Wizard z(kPages);
        z.w().GoToPage(c.from);
        // Several cases expect the wizard to stay, so the starting page has to be certain before
        // the code is sent.
        ASSERT_EQ(c.from, z.w().CurrentPage());
        z.w().OnEvent(&z.w(), c.code, 0);
        EXPECT_EQ(c.to, z.w().CurrentPage()) << c.from << " " << c.code;
    }
}

TEST(RegWind, LaterVisitsFillEveryElementAndValuesCarryOver)
{
    Wizard z(kPages);
    z.Tag("NAME")->SetText("typed");
    z.w().OnEvent(&z.w(), 2001, 0);
    // Moving on collects the page that is left. NAME goes into the fields and into the initial
    // values, and KEEP is collected with the script's text it still shows.
    EXPECT_EQ("typed", z.Field("NAME"));
    EXPECT_EQ("script", z.Field("KEEP"));
    EXPECT_EQ("typed", z.w().Record().InitialValues().GetValue("NAME"));
    // Stored while page 0 is hidden, so the text can reach the STOR element only when the page is
    // filled again on the way back.
    z.w().Record().Fields().Set("STOR", "stored");
    z.w().OnEvent(&z.w(), 2000, 0);
    EXPECT_EQ("typed", z.Tag("NAME")->Text());
    EXPECT_EQ("stored", z.Tag("STOR")->Text());   // not a first visit any more
}

TEST(RegWind, JumpByRule)
{
    // The line "RULE NXTC OPT1 3 0" on -P01 decides: with OPT1 set the jump goes to page 3,
    // otherwise to page 0.
    for (int state : {0, 1}) {
        Wizard z(kPages);
        z.w().GoToPage(1);
        static_cast<KvControl*>(z.Tag("OPT1"))->SetState(state);
        z.w().OnEvent(&z.w(), 2011, 0);
        EXPECT_EQ(state ? 3 : 0, z.w().CurrentPage()) << state;
    }
}

TEST(RegWind, ForwardMovesAreRefusedWhileARuleFails)
{
    Wizard z(kPages);
    auto rule = std::make_unique<RejectBad>("nobad");
    RejectBad* raw = rule.get();
    ConstraintList::Instance().AddConstraint(std::move(rule));
    KvTextStream attach(">SETCONSTRAINT NAME nobad  \n>SETCONSTRAINT NONE nobad\n>SETCONSTRAINT CITY missing\n");
    z.interpreter.RunScript(&attach);
    ASSERT_EQ(raw, z.Tag("NAME")->GetConstraint());
    EXPECT_EQ(nullptr, z.Tag("CITY")->GetConstraint());

    z.Tag("NAME")->SetText("bad");
    z.w().OnEvent(&z.w(), 2001, 0);
    EXPECT_EQ(0, z.w().CurrentPage());
    EXPECT_EQ(z.Tag("NAME")->Hwnd(), GetFocus());
    EXPECT_EQ("", z.Field("NAME"));   // a refused page is not collected at all
    EXPECT_GE(raw->calls, 1);

    z.Tag("NAME")->SetText("good");
    z.w().OnEvent(&z.w(), 2001, 0);
    EXPECT_EQ(1, z.w().CurrentPage());
    // Backward moves do not check.
    z.w().GoToPage(0);
    z.Tag("NAME")->SetText("bad");
    z.w().OnEvent(&z.w(), 2001, 0);
    EXPECT_EQ(0, z.w().CurrentPage());
    z.build.wizard.reset();
}

TEST(RegWind, RemoteCommandsAndScriptText)
{
    Wizard z(kPages);
    // Each command has a four-letter code, a tag and a text. Commands that need no element get a
    // tag of four blanks.
    z.w().HandleRemoteCommand("SETF", "NAME", "server");
    EXPECT_EQ("server", z.Tag("NAME")->Text());
    z.w().HandleRemoteCommand("HIDF", "NAME", "");
    EXPECT_FALSE(Shown(z.Tag("NAME")->Hwnd()));
    z.w().HandleRemoteCommand("SHOF", "NAME", "");
    EXPECT_TRUE(Shown(z.Tag("NAME")->Hwnd()));
    z.w().HandleRemoteCommand("NSCR", "    ", "");
    EXPECT_EQ(1, z.w().CurrentPage());
    // The text is run as script against the page on show: NEWF lands on page 1 and the wizard does
    // not move.
    z.w().HandleRemoteCommand("TCMD", "    ", ">EDIT NEWF 10 200 100 20 new\n");
    KvWind* added = z.w().Page(1)->FindByTag("NEWF");
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(1, z.w().CurrentPage());
    z.w().HandleRemoteCommand("PSCR", "    ", "");
    EXPECT_EQ(0, z.w().CurrentPage());
    // Going back collects the page that is left, including an element added after the script was
    // read.
    EXPECT_EQ("new", z.Field("NEWF"));
    // Unlike SETF, this code leaves the element's text as it is.
    z.w().HandleRemoteCommand("SETP", "NAME", "ignored");
    EXPECT_EQ("server", z.Tag("NAME")->Text());
}

TEST(RegWind, SuccessPageAndQuitAfterCommand)
{
    Wizard z(kPages);
    z.w().ShowSuccessPage();
    EXPECT_EQ(2, z.w().CurrentPage());   // REGSUCCESSPAGE -P02
    Wizard plain(">WIND T 0 0 200 200 0x200 T\n>PAGE -A00 0 0 9 9 1 _\n>PAGE -A01 0 0 9 9 1 _\n>END\n");
    plain.w().ShowSuccessPage();
    EXPECT_EQ(1, plain.w().CurrentPage());   // without one: the last page
}

TEST(RegWind, PageLimitAndSecondWind)
{
    std::string script = ">WIND T 0 0 200 200 0x200 T\n";
    // The tags have the units digit first, so i = 2 gives -X20 and i = 20 gives -X02. Written the
    // usual way round, the tag looked up below would name a page within the limit.
    for (int i = 0; i < 22; ++i)
        script += ">PAGE -X" + std::to_string(i % 10) + std::to_string(i / 10) + " 0 0 9 9 1 _\n>EDIT E" +
                  std::to_string(i % 10) + std::to_string(i / 10) + "X 0 0 9 9 _\n";
    script += ">WIND SECO 0 0 10 10 0 Second\n>END\n";
    Wizard z(script);
    EXPECT_EQ(RegWind::kMaxPages, z.w().PageCount());
    // Tags are four bytes and a short one is filled with zeros, so they are spelled out here. The
    // second WIND line has not replaced the first wizard.
    EXPECT_TRUE(z.w().HasTag("T\0\0\0"));
    z.w().GoToPage(99);
    // A page number beyond the end is brought back to the last page: with 20 pages, 99 becomes 19.
    EXPECT_EQ(19, z.w().CurrentPage());
    // The pages past the limit are never shown but take their elements.
    KvWind* extra = z.w().FindByTag("-X02");
    ASSERT_NE(nullptr, extra);
    EXPECT_FALSE(Shown(static_cast<KvRegPage*>(extra)->Handle()));
}

TEST(RegWind, MethodPageTurnsNextIntoAJump)
{
    Wizard z(">WIND T 0 0 200 200 0x200 T\n"
             ">METHODPAGE -RGM 0 0 9 9 1 _\n"
             ">PUSHBUTTON -NEX 0 0 9 9 -1 822 0 Next\n"
             ">PAGE -INT 0 0 9 9 1 _\n>PAGE -PER 0 0 9 9 1 _\n>END\n");
    MethodPage* m = z.w().GetMethodPage();
    ASSERT_NE(nullptr, m);
    // Two sites more than fit when the limit is five; whatever the limit, the surplus is dropped
    // and not stored.
    for (int i = 0; i < 7; ++i)
        m->AddWebSite("site" + std::to_string(i));
    EXPECT_EQ(MethodPage::kMaxWebSites, m->WebSiteCount());
    char code[8];
    // The return value is the method's number and the buffer takes its code, four characters and
    // the closing zero.
    EXPECT_EQ(4, m->GetMethod(code));
    EXPECT_STREQ(";WEB", code);
    // No method list: the web method stays, so Next goes one page on.
    auto* next = dynamic_cast<KvControl*>(z.Tag("-NEX"));
    ASSERT_NE(nullptr, next);
    // Sent from the button so that the event climbs to the wizard as a press would. Leaving the
    // page also stores the method's code in the field ;MTH.
    next->SendEvent(822, 0);
    EXPECT_EQ(1, z.w().CurrentPage());
    EXPECT_EQ(";WEB", z.Field(";MTH"));
}

TEST(RegWind, ModemPageShowsOtherMethodsAndDiallingDetails)
{
    Wizard z(">WIND T 0 0 300 300 0x200 T\n"
             ">MODEMPAGE -REG 0 0 300 300 1 _\n"
             ">SETPHONES 5551000 5552000\n"
             ">PUSHBUTTON ;OTH 0 0 9 9 -1 1 2 others\n"
             ">PUSHBUTTON ;FTP 0 20 9 9 -1 1 2 ;FTP\n"
             ">PUSHBUTTON ;EMR 0 40 9 9 -1 1 2 ;EMR\n"
             ">PUSHBUTTON ;MDR 0 60 9 9 -1 1 2 ;MDR\n"
             ">CAPTION -CIM 0 80 9 9 Internet e-mail\n"
             ">PUSHBUTTON LOCA 0 100 9 9 -1 1 2 here\n"
             ">EDIT _CAL 0 120 90 20 _\n"
             ">CAPTION -CLT 0 140 9 9 Number\n"
             ">EDIT dlpr 0 160 90 20 _\n"
             ">END\n");
    // The cast succeeds only if the MODEMPAGE line made the special page class and not a plain
    // page.
    auto* modem = dynamic_cast<ModemPage*>(z.w().Page(0));
    ASSERT_NE(nullptr, modem);
    EXPECT_EQ("5551000", modem->PhoneFirst());
    // An ASSERT, because the helper below uses what Tag returns without looking for null.
    for (const char* tag : {";OTH", ";FTP", ";EMR", ";MDR", "-CIM", "LOCA", "_CAL", "-CLT", "dlpr"})
        ASSERT_NE(nullptr, z.Tag(tag)) << tag;
    auto vis = [&](const char* tag) { return Shown(z.Tag(tag)->Hwnd()); };
    // With ;OTH unchecked, the e-mail and modem choices and the caption -CIM are hidden, while
    // ;FTP stays on show.
    modem->Update();
    EXPECT_FALSE(vis(";EMR"));
    EXPECT_FALSE(vis(";MDR"));
    EXPECT_FALSE(vis("-CIM"));
    EXPECT_TRUE(vis(";FTP"));
    EXPECT_FALSE(vis("_CAL"));   // location entry 0: the first number, hidden
    EXPECT_EQ("5551000", z.Tag("_CAL")->Text());

    // A click stores the new state and then tells the page, as a check box does.
    auto* others = static_cast<KvControl*>(z.Tag(";OTH"));
    others->SetState(1);
    others->SendEvent(kEventStateChanged, 1);
    EXPECT_TRUE(vis(";EMR"));
    EXPECT_TRUE(vis(";MDR"));
    EXPECT_TRUE(vis("-CIM"));

    static_cast<KvControl*>(z.Tag("LOCA"))->SetState(1);
    modem->Update();
    EXPECT_TRUE(vis("_CAL"));
    EXPECT_TRUE(vis("-CLT"));
    // LOCA now has state 1, which picks the second number of the SETPHONES line and shows it
    // together with its label.
    EXPECT_EQ("5552000", z.Tag("_CAL")->Text());
}

TEST(WizardCommands, PageLinesHandTheControllerTheirKinds)
{
    // Notes the kind of each page and then lets the real controller carry on, so the wizard is
    // built as usual while the test watches.
    struct KindRecorder : RegWind {
        using RegWind::RegWind;
        std::vector<int> kinds;
        bool AddPage(KvRegPage* page, int kind) override
        {
            kinds.push_back(kind);
            return RegWind::AddPage(page, kind);
        }
    };
    // Started without a script because the factory has to be in place before a WIND line is read.
    Wizard z("");
    KindRecorder* recorder = nullptr;
    z.build.factory = [&recorder](KvInStream& in, ScriptInterpreter& s, WizardServices& services) {
        auto w = std::make_unique<KindRecorder>(in, &s, services);
        // The plain pointer has to be taken before the move, which leaves w empty. It is valid as
        // long as the build keeps the wizard.
        recorder = w.get();
        return std::unique_ptr<RegWind>(std::move(w));
    };
    z.Run(">WIND T 0 0 300 300 0x200 T\n>PAGE -P00 0 0 300 300 1 _\n>MODEMPAGE -REG 0 0 300 300 1 _\n"
          ">METHODPAGE -MTH 0 0 300 300 1 _\n>SETPHONES 5551000 5552000\n>END\n");
    ASSERT_NE(nullptr, recorder);
    // A modem page is a data page to the controller; only a method page differs.
    EXPECT_EQ((std::vector<int>{0, 0, 2}), recorder->kinds);
    // The reader still knows the modem page: SETPHONES after other pages reaches it.
    auto* modem = dynamic_cast<ModemPage*>(z.w().Page(1));
    ASSERT_NE(nullptr, modem);
    EXPECT_EQ(modem, z.interpreter.ModemPage());
    EXPECT_EQ("5551000", modem->PhoneFirst());
}

TEST(WizardCommands, SettingsReachTheWizard)
{
    Wizard z(">WIND T 0 0 200 200 0x200 T\n"
             ">APPCLEANUP SN\n"
             ">SETMAIL YYN\n"
             ">REMINDID 2102 rest ignored\n"
             ">DEFAULTCANCELCMD 811\n"
             ">FTPREDIRECTLOC http://127.0.0.1/droplocs/brv2.txt\n"
             ">DEFAULTFLAG 0x100\n"
             ">PAGE -P00 0 0 9 9 1 _\n"
             ">CAPTION -CAP 0 0 9 9 text\n"
             ">EDIT FRST 0 0 9 9 _\n"
             ">EDIT SCND 0 0 9 9 _\n"
             ">DEFAULTFLAG 0\n"
             ">PAGE -P01 0 0 9 9 1 _\n"
             ">EDIT THRD 0 0 9 9 _\n"
             ">END\n");
    // The letters add up as bits: S alone gives 1, as the later script shows, and S with N gives
    // 3.
    EXPECT_EQ(3, z.w().CleanupTriggers());
    EXPECT_FALSE(z.w().MailAllowed());
    EXPECT_EQ(2102, z.w().ReminderDialogId());
    EXPECT_EQ(811, z.w().EscapeCommand());
    EXPECT_EQ("http://127.0.0.1/droplocs/brv2.txt", z.w().DropLocation());
    // 0x100 from DEFAULTFLAG and 0x4000 for the first entry field make 0x4100. The caption before
    // it does not use up that place. THRD comes after DEFAULTFLAG 0 and has the 0x4000 alone.
    EXPECT_EQ(0x4100u, z.Tag("FRST")->GetFlags());   // the first entry field after a page line
    EXPECT_EQ(0x100u, z.Tag("SCND")->GetFlags());
    EXPECT_EQ(0x4000u, z.Tag("THRD")->GetFlags());
    EXPECT_TRUE(GetWindowLongA(z.Tag("FRST")->Hwnd(), GWL_STYLE) & WS_GROUP);

    // Settings can also change on a finished wizard. The REMINDID number does not fit into 32
    // bits; the reader has to get past it, and the value it leaves is not checked.
    KvTextStream later(">APPCLEANUP S\n>REMINDID 99999999999\n>SETMAIL Y\n");
    z.interpreter.RunScript(&later);
    // A later APPCLEANUP replaces the earlier one: the 2 that came with N is gone.
    EXPECT_EQ(1, z.w().CleanupTriggers());
    EXPECT_FALSE(z.w().MailAllowed());
}

TEST(WizardCommands, NothingBeforeWindAndElementsNeedAContainer)
{
    // The first three lines find no wizard and leave nothing behind, yet they do not stop the
    // reader, which still carries out the WIND line after them.
    Wizard z(">PAGE -P00 0 0 9 9 1 _\n>EDIT NAME 0 0 9 9 _\n>SETFIELD NAME x\n"
             ">WIND T 0 0 200 200 0x200 T\n>EDIT ROOT 0 0 9 9 on the wizard\n>END\n");
    ASSERT_NE(nullptr, z.build.current);
    EXPECT_EQ(0, z.w().PageCount());
    EXPECT_EQ(nullptr, z.Tag("NAME"));
    EXPECT_EQ("on the wizard", z.Tag("ROOT")->Text());   // no page yet: the wizard holds it
}

TEST(RegWind, KeepsItsAnswersInTheDataFileOfItsServices)
{
    const char script[] = ">WIND T 0 0 300 300 0 T\n>PAGE -P00 0 0 300 300 1 _\n>EDIT NAME 10 10 100 20 _\n>END\n";
    std::string saved;
    {
        Wizard first(script);
        // Set on the window itself, as typing would, so CollectPage has to read the text back from
        // the window.
        SetWindowTextA(first.Hwnd("NAME"), "Ada Byron");
        ASSERT_TRUE(first.w().CollectPage(false));
        first.build.wizard.reset();   // the wizard saves as it goes
        // Copied out because the in-memory disk belongs to first and goes with it at the end of
        // the block.
        saved = first.system.disk.content;
    }
    EXPECT_NE(std::string::npos, saved.find("Ada Byron"));

    Wizard second("");
    // Has to be in place before Run, since the wizard fills its first page from the saved answers
    // while the script is carried out.
    second.system.disk.content = saved;
    second.Run(script);
    EXPECT_EQ("Ada Byron", second.Tag("NAME")->Text());
}

TEST(WizardCommands, DefaultFlagsLastForOneBuildOnly)
{
    {
        Wizard first(">WIND T 0 0 200 200 0x200 T\n>PAGE -P00 0 0 9 9 1 _\n>DEFAULTFLAG 0x200\n"
                     ">EDIT KEEP 0 0 9 9 _\n>END\n");
        EXPECT_TRUE(first.Tag("KEEP")->GetFlags() & kFlagKeepScriptValue);
    }
    // No DEFAULTFLAG line here, so the bit could only come from the build before. Default flags
    // kept beyond one build would make NAME ignore its stored value.
    Wizard second(">WIND T 0 0 200 200 0x200 T\n>PAGE -P00 0 0 9 9 1 _\n>EDIT NAME 0 0 9 9 _\n>END\n");
    EXPECT_FALSE(second.Tag("NAME")->GetFlags() & kFlagKeepScriptValue);
}

namespace {
// Takes every quit message waiting in this thread's queue; true when there was one.
bool TakeQuit()
{
    MSG m;
    bool any = false;
    while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        any = true;
    return any;
}
}  // namespace

TEST(MossgateRegWind, OtherChoiceShowsItsFieldOnTheSafPage)
{
    Wizard z("");
    z.build.factory = CreateMossgateRegWind;
    // The group keeps the check box's own events to itself: only the
    // wizard's listening reaches it when the box is cleared.
    z.Run(">WIND T 0 0 300 300 0x200 T\n>PAGE -P00 0 0 300 300 1 _\n"
          ">PAGE -SAF 0 0 300 300 1 _\n"
          ">GROUP GRPS 10 10 200 60 20 0\n"
          ">CHECKBOX SAOT 10 10 80 20 21 0 0 Other\n"
          ">ENDGROUP\n"
          ">EDIT SAFI 10 80 100 20 _\n>END\n");
    auto* saot = z.Find<KvControl>("SAOT");
    ASSERT_NE(nullptr, saot);
    // As a click does: the new state first, then the event.
    auto click = [saot](long state) {
        saot->SetState(state);
        saot->SendEvent(kEventStateChanged, state);
    };
    z.w().GoToPage(1);
    z.w().GoToPage(0);
    z.w().GoToPage(1);   // shown twice: still one listening
    click(0);
    EXPECT_FALSE(Shown(z.Hwnd("SAFI")));
    click(1);
    EXPECT_TRUE(Shown(z.Hwnd("SAFI")));

    // Those two codes stop at this wizard: no command, no end after a thank-you page.
    TakeQuit();
    z.w().SetQuitAfterCommand(true);
    click(0);
    click(1);
    EXPECT_FALSE(TakeQuit());
    z.w().OnEvent(&z.w(), 4242, 0);
    EXPECT_TRUE(TakeQuit());

    // On any other page the field is left alone.
    click(0);
    z.w().GoToPage(0);
    click(1);
    EXPECT_FALSE(Shown(z.Hwnd("SAFI")));
}

TEST(RegWind, DestroyingTheMainWindowEndsTheProgram)
{
    Wizard z(kPages);
    fw::App app;
    TakeQuit();
    app.SetMainWindow(&z.w());
    DestroyWindow(z.w().Handle());
    EXPECT_TRUE(TakeQuit());
    app.SetMainWindow(nullptr);
}

TEST(RegWind, ASuccessfulRegistrationAddsTheItemToTheProductsRegisteredItems)
{
    // Every attempt succeeds without reaching a method.
    struct Sent : RegWind {
        using RegWind::RegWind;
        bool SendRegistration() override { return true; }
    };
    struct Case {
        const char* itcd;   // header, or null for none
        const char* rgit;   // before, or null for none
        const char* after;  // null: still none
    } cases[] = {
        {"AB", nullptr, "AB"},   // a new field takes the whole item code
        {"AB", "X", "XA"},       // an existing one gains the first character
        {"AB", "XA", "XA"},      // once only
        {nullptr, "X", "X"},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Wizard z("");
        z.build.factory = [](KvInStream& in, ScriptInterpreter& s, WizardServices& services) {
            return std::unique_ptr<RegWind>(std::make_unique<Sent>(in, &s, services));
        };
        std::string script = ">WIND T 0 0 200 200 0 T\n>SETHEADER MFGR BRVL\n>SETHEADER PROD BRV2\n";
        if (c.itcd)
            script += std::string(">SETHEADER itcd ") + c.itcd + "\n";
        z.Run(script + ">PAGE -P00 0 0 9 9 1 _\n>END\n");
        FieldList* product = z.w().ProductRecord();
        ASSERT_NE(nullptr, product);
        if (c.rgit)
            product->Set("rgit", c.rgit);
        z.w().OnEvent(&z.w(), 810, 0);
        const Field* rgit = product->Find("rgit");
        if (!c.after)
            EXPECT_EQ(nullptr, rgit) << (c.itcd ? c.itcd : "-");
        else
            EXPECT_EQ(c.after, product->GetValue("rgit")) << (c.itcd ? c.itcd : "-") << " " << (c.rgit ? c.rgit : "-");
    }
}
