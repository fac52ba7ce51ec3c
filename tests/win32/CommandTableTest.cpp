// The program's keyword table: every command of the wizard and its elements,
// registered as the application registers them.
#include "ElementCommands.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

TEST(CommandTable, EveryKeywordIsRegisteredOnce)
{
    Win32ScriptEnvironment env;
    ScriptInterpreter interpreter{env, "", "EN"};
    TestServices system;
    WizardBuild build{system.services};
    RegisterWizardCommands(interpreter, build);
    RegisterElementCommands(interpreter, build);
    // A second registration of a keyword used to win by registration order
    // alone; now it is refused and listed here.
    EXPECT_EQ(std::vector<std::string>{}, interpreter.DuplicateKeywords());
    for (const char* keyword : {"WIND", "PAGE", "EDIT", "MASKEDIT", "GROUP", "ENDGROUP", "COMBO", "CAPTION"})
        EXPECT_TRUE(interpreter.HasCommand(keyword)) << keyword;
}
