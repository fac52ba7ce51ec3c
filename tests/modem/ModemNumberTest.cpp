/*
 * Checks which numbers need X.25 and how a dial prefix joins the number.
 */
#include "ModemNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(ModemNumber, NeedsX25OnlyForForeignAccessNumbers)
{
    // A leading 1, a bare local number and an empty one all count as direct.
    const std::string direct = "6135550127";
    struct Case {
        const char* number;
        bool x25;
    } cases[] = {
        {"(44) 20 7946 0000", true},
        {"1-800-555-0127", false},
        {"1 888 555 0127", false},
        {"5550127", false},
        {"555-0127", false},
        {"1 (613) 555-0127", false},
        {"9,16135550127", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.x25, NeedsX25(c.number, direct)) << c.number;
}

TEST(ModemNumber, ThePrefixIsDialledButNotJudged)
{
    DialPlan plan = PlanDial("5550127", "9", "1234567", "6135550127");
    EXPECT_EQ("95550127", plan.number);
    EXPECT_FALSE(plan.x25);
    plan = PlanDial("", "", "5550127", "6135550127");
    EXPECT_EQ("5550127", plan.number);
    // The prefix goes before the number as written, brackets and blanks included, yet the number
    // is still recognised as foreign.
    plan = PlanDial("(44) 20 7946 0000", "9", "5550127", "6135550127");
    EXPECT_TRUE(plan.x25);
    EXPECT_EQ("9(44) 20 7946 0000", plan.number);
}

}  // namespace
