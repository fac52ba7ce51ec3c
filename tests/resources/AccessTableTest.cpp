// The shipped access-number table read through the table reader: the host's
// own two numbers first, then 463 access numbers; 465 lines for 161
// countries, sorted so that each country and city is listed once.
#include "CountryDialer.h"
#include "ExpectedSettings.h"
#include "ScriptProbe.h"
#include "TestArguments.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ShippedAccessNumbers, HaveTheTableShape)
{
    MemoryEnvironment env;
    env.resources["X25NUMS"] = ReadWholeFile(TestArgument(1) + "/X25NUMS.txt");
    CountryDialer table(&env);
    ASSERT_EQ(465, table.Count());
    EXPECT_STREQ("USA-Canada", table.At(0).country);
    EXPECT_STREQ("Toll Free", table.At(0).city);
    EXPECT_STREQ(expected::kPhoneTollFree, table.At(0).number);
    EXPECT_STREQ("Direct", table.At(1).city);
    EXPECT_STREQ(expected::kPhoneDirect, table.At(1).number);

    const std::vector<std::string> countries = table.Column(0, "", "");
    EXPECT_EQ(161u, countries.size());
    std::size_t lines = 0;
    for (const std::string& country : countries) {
        for (const std::string& city : table.Column(1, country, "")) {
            const std::vector<std::string> numbers = table.Column(2, country, city);
            EXPECT_FALSE(numbers.empty()) << country << " " << city;
            lines += numbers.size();
            for (const std::string& number : numbers)
                EXPECT_EQ('(', country == "USA-Canada" ? '(' : number[0]) << number;
        }
    }
    // Every line is reached through exactly one country and city.
    EXPECT_EQ(465u, lines);
}
