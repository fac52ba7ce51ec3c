/*
 * Runs short scripts through the SYSTEMINFO and SYSPARAMETER commands with invented facts, then
 * looks at where the answers land. SYSTEMINFO stores into the record's current fields under the
 * code itself, SYSPARAMETER into the initial values under a tag given on the line. The facts
 * object also logs the number passed with each query, which shows whether a command asked at all.
 */
#include "SysInfoCommands.h"
#include "SystemFacts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class FixedFacts : public SystemFacts {
public:
    std::map<std::string, std::string> info;
    std::map<std::string, std::string> parameters;
    std::vector<int> numbers;

    bool GetInfo(const std::string& code, int number, std::string* text) override
    {
        // Logged before the lookup, so a query for an unknown code leaves a trace as well.
        numbers.push_back(number);
        auto it = info.find(code);
        if (it == info.end())
            return false;
        *text = it->second;
        return true;
    }
    // A name that is not in the map yields an empty string, which is how NONE gets its empty
    // answer below.
    std::string GetSysParameter(const std::string& name) override { return parameters[name]; }
};

struct SysInfoFixture : ScriptFixture {
    FixedFacts facts;
    SysInfoFixture() { RegisterSysInfoCommands(interpreter, facts); }
};

}  // namespace

TEST(SystemInfoCommand, StoresTheFactUnderItsCode)
{
    SysInfoFixture f;
    f.facts.info = {{"OSYS", "Windows 98"}, {"MNRZ", "1024 x 768"}, {"????", "0"}, {"HDSZ", ""}};
    // An old value is set first, so that the empty answer can be seen to replace it.
    f.wizard.record.Fields().Set("HDSZ", "old");
    f.Run(">SYSTEMINFO OSYS 0\n>SYSTEMINFO MNRZ 7 ignored words\n>SYSTEMINFO ???? 0\n>SYSTEMINFO HDSZ 0\n>END\n");
    EXPECT_EQ("Windows 98", f.Field(0, "OSYS"));
    EXPECT_EQ("1024 x 768", f.Field(0, "MNRZ"));
    EXPECT_EQ("0", f.Field(0, "????"));
    // An answer that could not be read replaces what was there.
    ASSERT_NE(nullptr, f.wizard.record.Fields().Find("HDSZ"));
    EXPECT_EQ("", f.Field(0, "HDSZ"));
    EXPECT_EQ((std::vector<int>{0, 7, 0, 0}), f.facts.numbers);
    EXPECT_EQ(nullptr, f.wizard.record.InitialValues().Find("OSYS"));
}

TEST(SystemInfoCommand, UnlistedNamesDoNothing)
{
    SysInfoFixture f;
    // The facts do hold osys and OSYSX, so an empty log means the command itself turned them down.
    // OSYSX also shows that a name is not cut to four characters before it is compared.
    f.facts.info = {{"OSYS", "Windows 98"}, {"osys", "x"}, {"OSYSX", "x"}};
    f.Run(">SYSTEMINFO osys 0\n>SYSTEMINFO OSYSX 0\n>SYSTEMINFO NAME 0\n>SETFIELD NEXT yes\n>END\n");
    EXPECT_EQ(0u, f.facts.numbers.size());
    EXPECT_EQ(1, f.wizard.record.Fields().Count());
    EXPECT_EQ("yes", f.Field(0, "NEXT"));
}

TEST(SysParameterCommand, GoesIntoTheInitialValuesCut)
{
    SysInfoFixture f;
    f.facts.parameters["MEMORY"] = "64";
    f.facts.parameters["VidCard"] = std::string(250, 'v');
    // The tag is cut to four characters, VIDEOCARD to VIDE, and the answer to 199. The parameter
    // name is passed on as written, or VidCard would miss its entry in the map.
    f.Run(">SYSPARAMETER MEMORY MEMR\n>SYSPARAMETER VidCard VIDEOCARD\n>SYSPARAMETER NONE NO\n>END\n");
    EXPECT_EQ("64", f.Field(2, "MEMR"));
    EXPECT_EQ(std::string(199, 'v'), f.Field(2, "VIDE"));
    // An empty answer is stored as such, under the tag as far as it goes.
    ASSERT_NE(nullptr, f.wizard.record.InitialValues().Find(std::string("NO\0\0", 4).c_str()));
    EXPECT_EQ(nullptr, f.wizard.record.Fields().Find("MEMR"));
}

TEST(SysInfoCommands, WithoutAWizardNothingIsStored)
{
    MemoryEnvironment env;
    ScriptInterpreter interpreter(env, "", "EN");
    FixedFacts facts;
    facts.info["OSYS"] = "Windows NT";
    RegisterSysInfoCommands(interpreter, facts);
    KvTextStream in(">SYSTEMINFO OSYS 0\n>SYSPARAMETER MEMORY MEMR\n>END\n");
    interpreter.RunScript(&in);
    // Both keywords are registered, so they count as known even with no record to store into.
    EXPECT_EQ(0, interpreter.IgnoredKeywords());
}
