#include "KvStringList.h"
#include "StringTableMgr.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Records every run of the probe commands, with what each read.
struct Probe : ScriptFixture {
    std::vector<std::string> seen;
    Probe()
    {
        interpreter.RegisterCommand("A", [this](ScriptInterpreter& s) { seen.push_back("A " + s.Source().ReadWord(51)); });
        interpreter.RegisterCommand("B", [this](ScriptInterpreter&) { seen.push_back("B"); });
        interpreter.RegisterCommand("N", [this](ScriptInterpreter& s) {
            std::int16_t v = s.Source().ReadNumber16();
            seen.push_back("N " + std::to_string(v));
        });
    }
    std::string Seen()
    {
        std::string out;
        for (const auto& s : seen)
            out += s + ";";
        return out;
    }
};
}  // namespace

TEST(CommandLoop, ScriptsAndWhatTheyRun)
{
    struct Case {
        const char* script;
        const char* seen;
    } cases[] = {
        {"free text\n>A one\n\t\t>B\n", "A one;B;"},
        {">B trailing words >A two", "B;A two;"},
        {">UNKNOWN words\n>B\n", "B;"},
        {">b\n>B\n", "B;"},                                 // keywords are case-sensitive
        {">  \n B\n", "B;"},                                // white space, line ends too, before the keyword
        {">B\n>END\n>A lost\n", "B;"},
        {">SKIP\n>A x\n>END\n>ENDSKIP\n>B\n", "B;"},        // END is not executed while skipping
        {">SKIP\n>SKIP\n>A x\n>ENDSKIP\n>B\n>ENDSKIP\n>B\n", "B;B;"},
        {">CMNT SKIP\n>B\n", "B;"},                         // a disabled command keeps its words on the line
        {">CMNT a note that ends in >\n>B\n>A after\n", "A after;"},
        {">CMNT x > y\n>B\n", "B;"},                        // the word after a stray '>' is just ignored
        {">USELIST whatever\n>B\n", "B;"},
        {">N 40000\n>B\n", "N 32767;"},                     // a clamped 16-bit number fails the source
        {">N zz\n>B\n", "N 0;"},                            // a number without digits too
        {"", ""},
    };
    for (const Case& c : cases) {
        Probe p;
        p.Run(c.script);
        EXPECT_EQ(c.seen, p.Seen()) << c.script;
        EXPECT_EQ(std::vector<int>{0}, p.wizard.pagesShown) << c.script;
    }
}

TEST(CommandLoop, CountsWordsThatAreNoKeyword)
{
    Probe p;
    p.Run(">B\n>NOPE x\n>SKIP\n>HIDDEN\n>ENDSKIP\n>CMNT a > b\n>END\n");
    EXPECT_EQ(2, p.interpreter.IgnoredKeywords());   // NOPE and the b after the stray '>'
}

TEST(CommandLoop, AKeywordRunningIntoTheEndIsNotCarriedOut)
{
    Probe p;
    p.Run(">B\n>B");
    EXPECT_EQ("B;", p.Seen());
    Probe q;
    q.Run(">B\n>B ");
    EXPECT_EQ("B;B;", q.Seen());
}

TEST(CommandLoop, LongStretchesWithoutAMarkerAreScannedInSteps)
{
    Probe p;
    // 1000 bytes are dropped in one go; the word met there is read like a keyword.
    std::string script = std::string(1000, '.') + "B \n>B ";
    p.Run(script);
    EXPECT_EQ("B;B;", p.Seen());
}

TEST(CommandLoop, IncludeReadsFromTheProgramDirectory)
{
    Probe p;
    p.env.files["C:\\prog\\part.txt"] = ">A inner\r\n>END\r\n>A never\r\n";
    p.env.files["C:\\prog\\skip.txt"] = ">SKIP\n>A hidden\n";
    p.Run(">INCLUDE part.txt ignored words\n>A outer\n>INCLUDE missing.txt\n>INCLUDE skip.txt\n>A last\n>END\n");
    EXPECT_EQ("A inner;A outer;A last;", p.Seen());
    EXPECT_EQ(std::vector<int>{0}, p.wizard.pagesShown);   // only the outer script shows the first page
    EXPECT_FALSE(p.interpreter.Nested());
}

TEST(CommandLoop, AFileAlreadyBeingReadIsNotIncludedAgain)
{
    Probe p;
    // Twice at every level, this once cost 2^16 readings of the file.
    p.env.files["C:\\prog\\loop.txt"] = ">A in\n>INCLUDE loop.txt\n>INCLUDE LOOP.TXT\n>A out\n";
    p.env.files["C:\\prog\\ping.txt"] = ">A ping\n>INCLUDE pong.txt\n";
    p.env.files["C:\\prog\\pong.txt"] = ">A pong\n>INCLUDE ping.txt\n";
    p.Run(">INCLUDE loop.txt\n>INCLUDE ping.txt\n>INCLUDE loop.txt\n>B\n");
    EXPECT_EQ("A in;A out;A ping;A pong;A in;A out;B;", p.Seen());
}

TEST(CommandLoop, AChainOfIncludesStopsAtADepthLimit)
{
    Probe p;
    for (int i = 0; i < 20; ++i)
        p.env.files["C:\\prog\\f" + std::to_string(i)] =
            ">A " + std::to_string(i) + "\n>INCLUDE f" + std::to_string(i + 1) + "\n";
    p.Run(">INCLUDE f0\n>B\n");
    EXPECT_EQ(17u, p.seen.size());   // 16 levels, then the outer B
    EXPECT_EQ("A 15", p.seen[15]);
}

TEST(CommandLoop, ASourceIsCurrentOnlyWhileItIsRead)
{
    Probe p;
    bool hadSource = false;
    p.interpreter.RegisterCommand("S", [&](ScriptInterpreter& s) { hadSource = s.HasSource(); });
    // As the wizard runs a script text: a stream that is gone after the run.
    auto text = std::make_unique<KvTextStream>(">S\n>B\n>END\n>A after the end\n");
    p.interpreter.RunScript(text.get());
    text.reset();
    EXPECT_TRUE(hadSource);
    EXPECT_FALSE(p.interpreter.HasSource());
    p.interpreter.RunScript();   // once read on from the destroyed stream
    EXPECT_EQ("B;", p.Seen());
}

TEST(CommandLoop, AKeywordHasOneCommand)
{
    Probe p;
    EXPECT_TRUE(p.interpreter.RegisterCommand("C", [&p](ScriptInterpreter&) { p.seen.push_back("first"); }));
    EXPECT_FALSE(p.interpreter.RegisterCommand("C", [&p](ScriptInterpreter&) { p.seen.push_back("second"); }));
    EXPECT_FALSE(p.interpreter.RegisterCommand("END", [](ScriptInterpreter&) {}));
    p.Run(">C\n>END\n>B\n");
    EXPECT_EQ("first;", p.Seen());
    EXPECT_EQ((std::vector<std::string>{"C", "END"}), p.interpreter.DuplicateKeywords());
}

TEST(CommandLoop, ListsCarryAcrossIncludes)
{
    ScriptFixture f;
    f.env.files["C:\\prog\\lists.txt"] = ">LIST Inner\none\n>END\n";
    f.Run(">INCLUDE lists.txt\n>LIST Outer\ntwo\n>END\n");
    ASSERT_NE(nullptr, f.interpreter.FindList("Inner"));
    ASSERT_NE(nullptr, f.interpreter.FindList("Outer"));
    EXPECT_EQ(nullptr, f.interpreter.FindList("inner"));
}

TEST(CommandLoop, ReloadClearsListsAndRunsTheLanguagesBuiltInScript)
{
    ScriptFixture f;
    f.env.resources["PAGESDE"] = ">LIST Monat\nJanuar\n>STRINGTABLE STAT ENGL\n1 neu\n>END\n";
    f.Run(">LIST Month\nJanuary\n>STRINGTABLE STAT ENGL\n1 old\n>END\n");
    EXPECT_EQ(" old", GetTableString("d", 1, "STAT"));
    f.interpreter.ReloadScript("DE");
    EXPECT_EQ(nullptr, f.interpreter.FindList("Month"));
    ASSERT_NE(nullptr, f.interpreter.FindList("Monat"));
    EXPECT_EQ(" neu", GetTableString("d", 1, "STAT"));
    int resets = 0;
    f.interpreter.AddResetHook([&resets] { resets += 1; });
    f.interpreter.AddResetHook([&resets] { resets += 10; });   // each layer's own
    f.interpreter.ReloadScript("FR");   // no script for it: everything is gone
    EXPECT_EQ(11, resets);
    EXPECT_EQ(0, f.interpreter.ListCount());
    EXPECT_EQ("d", GetTableString("d", 1, "STAT"));
}

TEST(CommandLoop, SelectPageWithoutAPageMakesTheWizardTheContainer)
{
    ScriptFixture f;
    KvWind* page = reinterpret_cast<KvWind*>(&f);   // any address stands for a page here
    EXPECT_EQ(nullptr, f.interpreter.SelectPage(page));
    EXPECT_EQ(page, f.interpreter.Container());
    EXPECT_EQ(page, f.interpreter.SelectPage(nullptr));
    EXPECT_EQ(f.wizard.WizardWind(), f.interpreter.Container());
}
