// The wizard's command line, the reminder's template and the test
// repetition of the scheduler's start.
#include "ReminderKeeper.h"
#include "SchedulerPasses.h"
#include "WizardCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks, without windows or registry, the text handed to the wizard, the choice of dialog
// template and the repeat loop of the scheduler. The loop gets its test values, beep and sleep as
// functions, so the test feeds it texts and records its waits without any real delay.
TEST(WizardCommandLine, IsBuiltInOrder)
{
    struct Case {
        const char* language;
        const char* command;
        const char* extra;
        const char* expected;
    };
    const Case cases[] = {
        {"EN", "", "", "\"C:\\P\\BRV2.exe\"/FLAGS=R /language=EN "},
        {"FR", "", " /language=FR", "\"C:\\P\\BRV2.exe\"/FLAGS=R  /language=FR/language=FR "},
        {"", "", "", "\"C:\\P\\BRV2.exe\"/FLAGS=R "},
        {"", "/PRNM=Deluxe", "", "\"C:\\P\\BRV2.exe\"/FLAGS=R /PRNM=Deluxe"},
        {"ABCD", "x", "", "\"C:\\P\\BRV2.exe\"/FLAGS=R /language=ABCD x"},
    };
    for (const Case& c : cases) {
        ReminderRecord r(0);
        r.SetProgramPath("C:\\P\\BRV2.exe");
        r.SetLanguage(c.language);
        r.SetCommandText(c.command);
        EXPECT_EQ(c.expected, WizardCommandLine(r, c.extra)) << c.language << " " << c.command;
    }
}

TEST(WizardCommandLine, StaysWithinItsBuffer)
{
    ReminderRecord r(0);
    r.SetProgramPath(std::string(127, 'p'));
    r.SetCommandText(std::string(127, 'c'));
    r.SetLanguage("ABCD");
    // Uncut, the line would be 380 characters: 238 up to the end of the extra text, 15 for the
    // language and 127 for the command. Only the tail may be lost, so the first 238 must be whole.
    const std::string line = WizardCommandLine(r, std::string(100, 'x'));
    EXPECT_EQ(kWizardCommandLineMax, line.size());
    EXPECT_EQ("\"" + std::string(127, 'p') + "\"/FLAGS=R " + std::string(100, 'x'), line.substr(0, 238));
}

TEST(ReminderTemplateName, FollowsTheLanguage)
{
    ReminderRecord r(0);
    EXPECT_EQ("REMIND_EN", ReminderTemplateName(r));
    r.SetLanguage("FR");
    EXPECT_EQ("REMIND_FR", ReminderTemplateName(r));
    r.SetLanguage("");
    EXPECT_EQ("REMIND_EN", ReminderTemplateName(r));
}

TEST(SchedulerPasses, FollowTheTestValues)
{
    struct Case {
        std::vector<std::string> testValues;   // what each check reads
        int passes;
        std::vector<unsigned long> sleeps;
    };
    // The texts give the minutes to wait and the number of passes. The wait also follows the last
    // pass: 5 3 sleeps three times for 5 * 60000 ms. The longest wait is 71582 minutes, as 71583 *
    // 60000 would exceed 4294967295.
    const Case cases[] = {
        {{""}, 1, {}},
        {{"1"}, 1, {}},                            // two characters or fewer: nothing
        {{"0 2", "0 2"}, 2, {}},
        {{"5 3", "5 3", "5 3"}, 3, {300000, 300000, 300000}},
        {{"0 3", "0 1"}, 2, {}},                   // each check reads them again
        {{"2 3", "x", "x"}, 3, {120000, 120000, 120000}},   // a text without numbers keeps them
        {{"-4 -1"}, 1, {}},
        {{"2000 1"}, 1, {2000UL * 60000}},
        {{"100000 1"}, 1, {71582UL * 60000}},      // held within 32 bits
    };
    for (const Case& c : cases) {
        int checks = 0, beeps = 0;
        std::vector<unsigned long> slept;
        SchedulerPasses p;
        // The last text repeats once the list runs out, so a loop that goes on too long fails on
        // the counts and does not read past the end.
        p.check = [&] { return c.testValues[std::min<std::size_t>(checks++, c.testValues.size() - 1)]; };
        p.beep = [&] { ++beeps; };
        p.sleep = [&](unsigned long ms) { slept.push_back(ms); };
        EXPECT_EQ(c.passes, p.Run()) << c.testValues[0];
        EXPECT_EQ(c.passes, checks) << c.testValues[0];
        EXPECT_EQ(c.passes - 1, beeps) << c.testValues[0];
        EXPECT_EQ(c.sleeps, slept) << c.testValues[0];
    }
}
