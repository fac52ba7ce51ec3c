// The hidden pages' windows made after the script is read: the wizard that
// results, windows and elements, is the one immediate building makes, and
// nothing that looks into a page finds it unbuilt.
#include "Constraint.h"
#include "ElementTestSupport.h"
#include "KvBasicDialog.h"
#include "KvControl.h"
#include "KvRegPage.h"
#include "RegWind.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>

namespace {

// Lines that reach beyond their element: relative rectangles across pages,
// groups, a default button, rules attached to an element of an earlier
// page, a list changed after a hidden page shows it, an ENDGROUP that
// leaves its page, and an element made after a page's last line.
const char kTricky[] =
    ">WIND TRIK 0 0 580 480 0x200 Tricky\n"
    ">LIST Colours\nRed\nGreen\n<HDR1>\n"
    ">SETHEADER HDR1 Blue\n"
    ">FONT Small MS_Sans_Serif 8 L\n"
    ">CONSTRAINT NeedText 1 0 0\n"
    ">PAGE -P00 0 0 580 480 1 First\n"
    ">CAPTION -C00 10 10 200 20 First page\n"
    ">EDIT NAME +0 +25 +0 +0 _\n"
    ">PUSHBUTTON -NEX 400 420 75 23 -1 2001 8 Next\n"
    ">PAGE -P01 0 0 580 480 2 Second\n"
    ">USEFONT Small\n"
    ">CAPTION -C01 +0 +30 +0 +0 Follows the last button\n"
    ">EDIT ADD1 10 60 200 20 _\n"
    ">MASKEDIT ZIPC 10 90 80 20 _\n"
    ">GROUP SEXX 10 120 200 40 5 0x1\n"
    ">RADIOBUTTON -S01 0 0 90 20 6 0 0 Male\n"
    ">RADIOBUTTON -S02 +95 +0 +0 +0 7 0 0 Female\n"
    ">ENDGROUP\n"
    ">COMBO Colours CLRS 10 170 150 100 8 0 0 Red\n"
    ">CHECKBOX OPT1 10 200 150 20 9 0 2 Yes^Y\n"
    ">DATEFIELD Colours Colours PRDT 10 230 200 22 10 0\n"
    ">SETCONSTRAINT NAME NeedText\n"
    ">SETCONSTRAINT ADD1 NeedText\n"
    ">RULE NXTC OPT1 3 2\n"
    ">PUSHBUTTON -BAK 300 420 75 23 -1 2000 0 Back\n"
    ">PUSHBUTTON -NEX +85 +0 +0 +0 -1 2001 8 Next\n"
    ">DOLISTSUBS Colours\n"
    ">PAGE -P02 0 0 580 480 3 Third\n"
    ">BASICGROUP -GRP 10 10 300 100 11 0\n"
    ">CAPTION -C02 0 0 100 20 In the group\n"
    ">ENDGROUP\n"
    ">ENDGROUP\n"
    ">CAPTION -C03 10 300 100 20 On the wizard\n"
    ">HORIZRULE -HR1 10 330 300 2 12\n"
    ">BOX -BOX 10 340 200 60 0 Framed\n"
    ">CLEARBUTTON -CLR 10 410 50 20 13 2999 0 x\n"
    ">DATAHOLDER HELD kept text\n"
    ">PAGE -P03 0 0 580 480 4 Fourth\n"
    ">COUNTRYDIALER _CAL 10 10 300 120 14 0\n"
    ">POPUP Colours PICK 10 140 100 20 15 0 0 _\n"
    ">GRAPHIC -PIC 300 10 0 WELC\n"
    ">PUSHBUTTON -DON 400 420 75 23 -1 2999 8 Done\n"
    ">END\n";

std::string Hex(unsigned long v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%lx", v);
    return buffer;
}

// Every window under h in z-order with what a user or a driver can see.
void DumpWindows(HWND h, int depth, std::string& out)
{
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = "", text[256] = "";
        GetClassNameA(c, cls, sizeof cls);
        GetWindowTextA(c, text, sizeof text);
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
        out += std::string(depth * 2, ' ') + cls + " id=" + std::to_string(GetDlgCtrlID(c)) + " style=" +
               Hex(GetWindowLongA(c, GWL_STYLE)) + " ex=" + Hex(GetWindowLongA(c, GWL_EXSTYLE)) + " at=" +
               std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + " tag=" + Hex(reinterpret_cast<UINT_PTR>(GetPropA(c, kTagProperty))) +
               " font=" + (SendMessageA(c, WM_GETFONT, 0, 0) ? "set" : "none") + " text=" + text + "\n";
        DumpWindows(c, depth + 1, out);
    }
}

// The element tree: classes, tags, flags, values, rules and default buttons.
void DumpElements(KvWind* e, int depth, std::string& out)
{
    char value[256];
    e->GetValue(value, sizeof value);
    out += std::string(depth * 2, ' ') + typeid(*e).name() + " " + e->TagStr() + " flags=" + Hex(e->GetFlags()) +
           " value=" + value + " alt=" + (e->HasAltValue() ? "yes" : "no") +
           " rule=" + (e->GetConstraint() ? e->GetConstraint()->Name() : "-") + " name=" + e->GetName();
    if (auto* c = dynamic_cast<KvControl*>(e))
        out += " state=" + std::to_string(c->GetState()) + " command=" + std::to_string(c->GetCommand());
    if (auto* page = dynamic_cast<KvBasicDialog*>(e))
        out += " default=" + (page->DefaultButton() ? page->DefaultButton()->TagStr() : std::string("-"));
    if (auto* page = dynamic_cast<KvRegPage*>(e))
        out += " rules=" + std::to_string(page->GetRules().size());
    out += "\n";
    for (KvWind* child : e->GetChildren())
        DumpElements(child, depth + 1, out);
}

struct Built {
    std::string windows, elements, fields;
    int missing = 0;
};

// The script's wizard, built at once or with its hidden pages waiting
// until something looks into them.
Built Build(const std::string& script, bool defer)
{
    Wizard w("");
    w.build.deferHiddenPages = defer;
    w.Run(script);
    w.build.deferHiddenPages = false;
    Built b;
    b.missing = w.interpreter.MissingElements();
    if (!w.build.current)
        return b;
    if (defer && w.w().PageCount() > 1) {
        auto* last = w.w().Page(w.w().PageCount() - 1);
        EXPECT_TRUE(last->AwaitingBuild());
        EXPECT_EQ(nullptr, GetWindow(last->Hwnd(), GW_CHILD)) << "a hidden page's windows wait";
    }
    DumpElements(&w.w(), 0, b.elements);   // looking in builds every page
    DumpWindows(w.w().Hwnd(), 0, b.windows);
    for (int i = 0; i < w.w().Record().Headers().Count(); ++i)
        b.fields += std::string(w.w().Record().Headers().At(i).Tag(), 4) + ";";
    return b;
}

void ExpectSameWizard(const std::string& script)
{
    const Built now = Build(script, false);
    const Built later = Build(script, true);
    EXPECT_FALSE(now.windows.empty());
    EXPECT_EQ(now.windows, later.windows);
    EXPECT_EQ(now.elements, later.elements);
    EXPECT_EQ(now.fields, later.fields);
    EXPECT_EQ(now.missing, later.missing);
}

std::string ShippedScript()
{
    // The build's page script with its settings filled in.
    std::string text;
    Win32ScriptEnvironment env;
    return env.ReadFile(FW_SHIPPED_PAGES, &text) ? KvTextStream::FromFileBytes(text) : std::string();
}

}  // namespace

TEST(DeferredPages, ShippedScriptGivesTheSameWizard)
{
    const std::string script = ShippedScript();
    ASSERT_FALSE(script.empty());
    ExpectSameWizard(script);
}

TEST(DeferredPages, LinesThatReachBeyondTheirElementGiveTheSameWizard)
{
    ExpectSameWizard(kTricky);
}

TEST(DeferredPages, AMalformedLineOnAHiddenPageStillStopsTheReader)
{
    // The check box's line ends before its numbers: the reader fails there
    // and the SETFIELD after it is never carried out.
    const std::string script = std::string(">WIND BAD1 0 0 580 480 0x200 Bad\n") +
                               ">PAGE -P00 0 0 580 480 1 First\n"
                               ">CAPTION -C00 10 10 200 20 First\n"
                               ">PAGE -P01 0 0 580 480 2 Second\n"
                               ">CHECKBOX OPT1 10 10 100 20 x\n"
                               ">SETFIELD AFTR reached\n"
                               ">END\n";
    for (bool defer : {false, true}) {
        Wizard w("");
        w.build.deferHiddenPages = defer;
        w.Run(script);
        EXPECT_FALSE(w.HasField("AFTR")) << "defer " << defer;
        EXPECT_NE(nullptr, w.Tag("OPT1")) << "defer " << defer;
    }
    ExpectSameWizard(script);
}

TEST(DeferredPages, EveryLookIntoAHiddenPageBuildsItFirst)
{
    // After the ENDGROUP that leaves its page only the last page waits.
    struct Case {
        const char* what;
        bool (*look)(Wizard& w);
    };
    const Case cases[] = {
        {"FindByTag on the wizard", [](Wizard& w) { return w.w().FindByTag("PICK") != nullptr; }},
        {"FindByText on the page", [](Wizard& w) { return w.w().Page(3)->FindByText("Done") != nullptr; }},
        {"children of the page", [](Wizard& w) { return w.w().Page(3)->GetChildren().size() == 4; }},
        {"showing the page", [](Wizard& w) {
             // The first page's field satisfies its rule, found without the last page.
             w.w().Page(0)->FindByTag("NAME")->SetValue("Ann");
             w.w().Page(1)->FindByTag("ADD1")->SetValue("Street");
             w.w().GoToPage(3);
             return w.Page() == "-P03" && Shown(w.w().Page(3)->Hwnd());
         }},
        {"a remote command", [](Wizard& w) {
             w.w().HandleRemoteCommand("HIDF", "PICK", "");
             return w.Tag("PICK") && !(GetWindowLongA(w.Hwnd("PICK"), GWL_STYLE) & WS_VISIBLE);
         }},
        {"script text", [](Wizard& w) {
             w.w().RunScriptText(">SETFIELD TEXT x\n");
             return w.Field("TEXT") == "x";
         }},
    };
    for (const Case& c : cases) {
        Wizard w("");
        w.build.deferHiddenPages = true;
        w.Run(kTricky);
        w.build.deferHiddenPages = false;
        ASSERT_TRUE(w.w().Page(3)->AwaitingBuild()) << c.what;
        EXPECT_FALSE(w.w().Page(2)->AwaitingBuild()) << c.what;
        EXPECT_TRUE(c.look(w)) << c.what;
        EXPECT_FALSE(w.build.pending.Waiting()) << c.what;
        EXPECT_FALSE(w.w().Page(3)->AwaitingBuild()) << c.what;
    }
}

TEST(DeferredPages, IdleTimeBuildsOnePageAtATimeInOrder)
{
    Wizard w("");
    w.build.deferHiddenPages = true;
    w.Run(ShippedScript());
    w.build.deferHiddenPages = false;
    const int pages = w.w().PageCount();
    ASSERT_GT(pages, 2);
    EXPECT_FALSE(w.w().Page(0)->AwaitingBuild());
    int built = 0;
    while (w.build.pending.BuildNextPage()) {
        ++built;
        for (int i = 1; i < pages; ++i)
            EXPECT_EQ(i > built, w.w().Page(i)->AwaitingBuild()) << "after " << built << ", page " << i;
    }
    EXPECT_EQ(pages - 1, built);
}
