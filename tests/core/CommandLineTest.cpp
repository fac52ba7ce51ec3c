/*
 * Checks how a command line is cut into arguments and how the switches among them end up as launch
 * flags, a language, header fields or a file name. ParseCommandLine feeds a KvCommandLineInfo,
 * which stores header switches in the FieldList it was given and leaves what it does not claim to
 * the standard treatment. The results are read back after parsing.
 */
#include "CommandLine.h"
#include "FieldList.h"
#include "KvCommandLineInfo.h"

#include <gtest/gtest.h>

TEST(SplitCommandLine, QuotesAndBackslashes)
{
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"  /a   b ", {"/a", "b"}},
        {"\"C:\\Program Files\\x.doc\" /p", {"C:\\Program Files\\x.doc", "/p"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"C:\\dir\\ x", {"C:\\dir\\", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.args, SplitCommandLine(c.line)) << c.line;
}

// The order inside one argument matters: "/FLAGS=R/language=DE" sets both, but with the language
// first DE is taken and the flags stay empty.
TEST(KvCommandLineInfo, RuleOrder)
{
    struct Case {
        const char* line;
        const char* flags;
        const char* language;
        const char* headers;    // tag:value; ...
        const char* fileName;   // what reached the standard treatment
    } cases[] = {
        {"", "", "", "", ""},
        {"/language=FR", "", "FR", "", ""},
        {"/language=F", "", "F", "", ""},
        {"/FLAGS=R", "R", "", "", ""},
        {"/FLAGS=R/language=DE", "R", "DE", "", ""},
        {"/language=DE/FLAGS=R", "", "DE", "", ""},
        {"/PRNM=Deluxe", "", "", "PRNM:Deluxe;", ""},
        {"/PROD=XXXX /MYPROD=1", "", "", "", ""},
        {"/PRNM=A/VERS=2 -language=IT", "", "IT", "PRNM:A;VERS:2;", ""},
        {"/PRNM=A /PRNM=B", "", "", "PRNM:B;", ""},
        {"report.doc", "", "", "", "report.doc"},
        {"ABCD=1", "", "", "ABCD:1;", ""},
    };
    for (const Case& c : cases) {
        FieldList headers;
        KvCommandLineInfo info(&headers);
        ParseCommandLine(c.line, info);
        std::string flags, language, dump;
        info.GetLaunchFlags(&flags);
        info.GetLanguage(&language);
        for (int i = 0; i < headers.Count(); ++i)
            headers.At(i).WriteLine(dump, ';');
        EXPECT_EQ(c.flags, flags) << c.line;
        EXPECT_EQ(c.language, language) << c.line;
        EXPECT_EQ(c.headers, dump) << c.line;
        EXPECT_EQ(c.fileName, info.fileName) << c.line;
    }
}

TEST(KvCommandLineInfo, StandardTreatmentForOtherSwitches)
{
    FieldList headers;
    KvCommandLineInfo info(&headers);
    ParseCommandLine("/ABC=1 /p form.doc", info);
    EXPECT_EQ(0, headers.Count());
    EXPECT_EQ(CommandLineInfo::FilePrint, info.shellCommand);
    EXPECT_EQ("form.doc", info.fileName);

    // Without a header list a header switch is still taken as one, not as a file.
    KvCommandLineInfo noHeaders(nullptr);
    ParseCommandLine("/PRNM=Deluxe /FLAGS=R", noHeaders);
    EXPECT_EQ(CommandLineInfo::FileNew, noHeaders.shellCommand);
    EXPECT_EQ("", noHeaders.fileName);
    std::string flags;
    noHeaders.GetLaunchFlags(&flags);
    EXPECT_EQ("R", flags);
    noHeaders.GetLaunchFlags(nullptr);   // no destination: nothing happens
}

TEST(KvCommandLineInfo, AnArgumentIsReadToIts255thCharacter)
{
    FieldList headers;
    KvCommandLineInfo info(&headers);
    // The limit counts from after the slash: "PRNM=" takes 5 characters, so 250 of the 300 x
    // remain, and "/VERS=2" lies beyond the cut.
    ParseCommandLine("/PRNM=" + std::string(300, 'x') + "/VERS=2", info);
    EXPECT_EQ(std::string(250, 'x'), headers.GetValue("PRNM"));
    EXPECT_EQ(nullptr, headers.Find("VERS"));
}
