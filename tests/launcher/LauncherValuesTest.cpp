/*
 * Pins down how the launcher's text values are interpreted: flags, numbers, pairs, colours,
 * folders and commands. Most tests run a table of inputs through one parsing function and print
 * the failing input. The pair and triple parsers return false and leave the target alone when the
 * text does not end within twelve characters, so those tests start from known values and check
 * that they survive.
 */
#include "LauncherValues.h"

#include <gtest/gtest.h>

#include <climits>

TEST(LauncherValues, YesNoLooksAtTheFirstCharacterOnly)
{
    // A leading blank is not skipped, so " yes" is false, while "yikes" is true through its first
    // letter.
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"yes", true}, {"Yes", true}, {"y", true}, {"YES please", true}, {"yikes", true},
        {"no", false}, {"", false},   {"0", false}, {" yes", false},    {"true", false}, {"1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ParseYesNo(c.text)) << "\"" << c.text << "\"";
}

TEST(LauncherValues, NumbersAreReadAsAtolDoes)
{
    // Reading skips leading blanks, takes a sign and stops at the first character that is no
    // digit: "2 3" gives 2. Values beyond the int range are held at its limits.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},  {"  7", 7},     {"-3", -3},          {"+4", 4},
        {"5abc", 5}, {"abc", 0},     {"", 0},             {"0", 0},
        {"2 3", 2},  {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ParseNumber(c.text)) << "\"" << c.text << "\"";
}

TEST(LauncherValues, PairsTakeTwoNumbersAndZeroForMissingOnes)
{
    // Skipped characters do not separate digits: in "1 0, 2 0" the blanks drop out and 1 and 0
    // join to 10. Only a comma moves on to the second number.
    struct Case {
        const char* text;
        int first, second;
    } cases[] = {
        {"10,20", 10, 20},
        {"5", 5, 0},              // one number gives that number and 0
        {"", 0, 0},
        {"0", 0, 0},
        {"1 0, 2 0", 10, 20},     // anything but digits and commas is skipped
        {"x12,y34", 12, 34},
        {"10,20,30", 10, 20},     // the second comma ends the pair
        {",7", 0, 7},
        {"640,", 640, 0},
        {"123456789012", INT_MAX, 0},  // held at the int limit
    };
    for (const Case& c : cases) {
        // Starts at -1 so that an expected 0 proves the parser wrote it.
        Pair value{-1, -1};
        EXPECT_TRUE(ParsePair(c.text, &value)) << "\"" << c.text << "\"";
        EXPECT_EQ(c.first, value.first) << "\"" << c.text << "\"";
        EXPECT_EQ(c.second, value.second) << "\"" << c.text << "\"";
    }
}

TEST(LauncherValues, PairNotCompleteWithinTwelveCharactersKeepsThePreviousValue)
{
    Pair value{3, 4};
    EXPECT_FALSE(ParsePair("1            2", &value));  // the first comma-less 12 characters never end
    EXPECT_EQ(3, value.first);
    EXPECT_EQ(4, value.second);
    // Length decides here, not the value: the zeros use up the twelve characters before the end is
    // reached, although the number itself would be 1.
    EXPECT_FALSE(ParsePair("000000000000001", &value));
    EXPECT_EQ(3, value.first);
}

TEST(LauncherValues, TriplesGiveRedGreenBlueInOrder)
{
    Triple colour;
    EXPECT_TRUE(ParseTriple("255,128,7", &colour));
    EXPECT_EQ(255, colour.first);
    EXPECT_EQ(128, colour.second);
    EXPECT_EQ(7, colour.third);

    // The same object is used again, so the 7 from the call before must be overwritten with 0 for
    // the missing number.
    EXPECT_TRUE(ParseTriple("1,2", &colour));
    EXPECT_EQ(1, colour.first);
    EXPECT_EQ(2, colour.second);
    EXPECT_EQ(0, colour.third);

    // The third comma ends the triple, and the 4 is never looked at.
    EXPECT_TRUE(ParseTriple("1,2,3,4", &colour));
    EXPECT_EQ(3, colour.third);
}

TEST(LauncherValues, ThirteenCharacterTripleIsNotTaken)
{
    // With a black start, unchanged and reset to zero look alike; the second triple below,
    // starting at 1, 2, 3, tells them apart.
    Triple colour;  // black, as at start
    const std::string spaced = "255, 255, 255";
    ASSERT_EQ(13u, spaced.size());
    EXPECT_FALSE(ParseTriple(spaced, &colour));
    EXPECT_EQ(0, colour.first);
    EXPECT_EQ(0, colour.second);
    EXPECT_EQ(0, colour.third);

    Triple previous{1, 2, 3};
    EXPECT_FALSE(ParseTriple(spaced, &previous));
    EXPECT_EQ(1, previous.first);
    EXPECT_EQ(2, previous.second);
    EXPECT_EQ(3, previous.third);

    // Without blanks the same colour takes 11 characters and is accepted.
    EXPECT_TRUE(ParseTriple("255,255,255", &colour));
    EXPECT_EQ(255, colour.third);
}

TEST(LauncherValues, TwelveCharacterTripleReachesItsEnd)
{
    // One blank fewer than the refused text makes exactly 12 characters, the longest that still
    // counts as complete.
    Triple colour;
    EXPECT_TRUE(ParseTriple("255, 255,255", &colour));
    EXPECT_EQ(255, colour.first);
    EXPECT_EQ(255, colour.second);
    EXPECT_EQ(255, colour.third);

    // A third number that runs on past the twelfth character never ends.
    Triple other{9, 9, 9};
    // The three digits are read by the fifth character, but neither a comma nor the end follows in
    // time, so not even the first number is stored.
    EXPECT_FALSE(ParseTriple("1,2,3xxxxxxxxx", &other));
    EXPECT_EQ(9, other.first);
}

TEST(LauncherValues, BaseDirectoryCutsDebugAndReleaseFolders)
{
    // The result keeps its closing backslash, so a file name can be appended directly. When both
    // folder names occur, the cut is made at the earlier one, whichever it is. A path without a
    // folder gives an empty string.
    struct Case {
        const char* program;
        const char* expected;
    } cases[] = {
        {"D:\\discpanel.exe", "D:\\"},
        {"C:\\disc\\discpanel.exe", "C:\\disc\\"},
        {"C:\\src\\DEBUG\\discpanel.exe", "C:\\src\\"},
        {"C:\\src\\RELEASE\\discpanel.exe", "C:\\src\\"},
        {"C:\\src\\Release\\discpanel.exe", "C:\\src\\Release\\"},  // case-sensitive
        {"C:\\src\\release\\discpanel.exe", "C:\\src\\release\\"},
        {"C:\\src\\Debug\\discpanel.exe", "C:\\src\\Debug\\"},
        {"C:\\a\\DEBUG\\b\\RELEASE\\discpanel.exe", "C:\\a\\"},
        {"C:\\a\\RELEASE\\b\\DEBUG\\discpanel.exe", "C:\\a\\"},
        {"C:\\RELEASED\\discpanel.exe", "C:\\RELEASED\\"},
        {"C:\\x\\DEBUG\\discpanel.exe\\", "C:\\x\\"},
        {"discpanel.exe", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetBaseDirectory(c.program)) << c.program;
}

TEST(LauncherValues, WindirRunPathsStartWithTheWindowsDirectory)
{
    // The marker counts only at the very start and in capitals; other paths come back unchanged.
    // The directory is put in without an added backslash, so the text after the marker has to
    // bring its own.
    EXPECT_EQ("C:\\WINDOWS\\Notes", ExpandRunPath("[WINDIR]\\Notes", "C:\\WINDOWS"));
    EXPECT_EQ("C:\\WINDOWS", ExpandRunPath("[WINDIR]", "C:\\WINDOWS"));
    EXPECT_EQ("[windir]\\Notes", ExpandRunPath("[windir]\\Notes", "C:\\WINDOWS"));
    EXPECT_EQ("D:\\[WINDIR]\\Notes", ExpandRunPath("D:\\[WINDIR]\\Notes", "C:\\WINDOWS"));
    EXPECT_EQ("viewer", ExpandRunPath("viewer", "C:\\WINDOWS"));
}

TEST(LauncherValues, UninstallCommandsSplitAtTheFirstDash)
{
    // The dash itself belongs to the parameters, so "-q -x" arrives complete.
    ShellCommand c = SplitUninstallCommand("C:\\Notes\\unins.exe -q -x");
    EXPECT_EQ("C:\\Notes\\unins.exe ", c.program);  // the blank before the dash stays
    EXPECT_TRUE(c.hasParameters);
    EXPECT_EQ("-q -x", c.parameters);

    // Assigned over the previous result, so hasParameters must really come back false.
    c = SplitUninstallCommand("C:\\Notes\\unins.exe");
    EXPECT_EQ("C:\\Notes\\unins.exe", c.program);
    EXPECT_FALSE(c.hasParameters);

    c = SplitUninstallCommand("C:\\my-notes\\unins.exe /S");
    EXPECT_EQ("C:\\my", c.program);
    EXPECT_EQ("-notes\\unins.exe /S", c.parameters);
}

TEST(LauncherValues, AbsentProgramNames)
{
    // The first character decides: a leading '0' marks the whole name as absent, as in
    // "0unins.exe", whereas " 0" begins with a blank and counts as a name.
    EXPECT_TRUE(IsAbsentProgram(""));
    EXPECT_TRUE(IsAbsentProgram("0"));
    EXPECT_TRUE(IsAbsentProgram("0unins.exe"));
    EXPECT_FALSE(IsAbsentProgram("unins.exe"));
    EXPECT_FALSE(IsAbsentProgram(" 0"));
}
