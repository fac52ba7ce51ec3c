// The date field's day list: days per month and Gregorian leap years.
#include "DateFieldRules.h"
#include "KvStringList.h"

#include <gtest/gtest.h>

TEST(DateFieldRules, DayItemsFollowTheMonthAndTheYear)
{
    struct Case {
        long month;
        const char* year;
        int items;   // heading plus days; 0: the list stays as it is
    } cases[] = {
        {1, "2001", 32}, {3, "", 32},     {5, "", 32},      {7, "", 32},      {8, "", 32},     {10, "", 32},
        {12, "", 32},    {4, "", 31},     {6, "", 31},      {9, "", 31},      {11, "", 31},    {2, "2001", 29},
        {2, "2000", 30}, {2, "1900", 29}, {2, "2004", 30},  {2, "2100", 29},  {2, "2400", 30}, {0, "2000", 0},
        {13, "2000", 0}, {-1, "2000", 0},
        // The year list's heading reads as year 0, which the calendar counts as leap.
        {2, "Year", 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.items, DateFieldRules::DayItemCount(c.month, c.year)) << c.month << " " << c.year;
}

TEST(DateFieldRules, TheDayShownStaysWhileTheMonthHasIt)
{
    struct Case {
        const char* day;
        int items;
        const char* shown;
    } cases[] = {
        {"30", 29, "28"}, {"29", 30, "29"}, {"29", 29, "28"}, {"31", 32, "31"},
        {"31", 31, "30"}, {"Day", 32, "Day"}, {"", 29, ""}, {"7", 29, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, DateFieldRules::KeptDayText(c.day, c.items)) << c.day << " " << c.items;
}

TEST(DateFieldRules, BuildsTheHeadingThenTheDays)
{
    KvStringList list;
    list.AddItem("old");
    DateFieldRules::BuildDayList(list, 29, "Day");
    ASSERT_EQ(29, list.GetCount());
    EXPECT_EQ("Day", list.GetItemText(0));
    EXPECT_EQ("1", list.GetItemText(1));
    EXPECT_EQ("28", list.GetItemText(28));
}
