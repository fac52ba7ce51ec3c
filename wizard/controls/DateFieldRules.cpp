/*
 * Works out a day list for a month and year and which day text to keep when the list changes
 * length. Counts include the heading, so 32 means 31 days.
 */
#include "DateFieldRules.h"

#include "KvStringList.h"

#include <cstdlib>

namespace DateFieldRules {

bool IsLeapYear(long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DayItemCount(long month, const std::string& yearText)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 32;
    case 4: case 6: case 9: case 11:
        return 31;
    case 2:
        // A year text without a number counts as 0, which passes as a leap year, so February then
        // offers 29 days.
        return IsLeapYear(NumberOf(yearText)) ? 30 : 29;
    default:
        return 0;
    }
}

void BuildDayList(KvStringList& list, int count, const std::string& heading)
{
    list.RemoveAll();
    if (count <= 0)
        return;
    list.AddItem(heading);
    for (int day = 1; day < count; ++day)
        list.AddItem(std::to_string(day));
}

// Day 31 with a count of 29 becomes 28, the last day listed. A text without a number counts as 0
// and is kept for a positive count.
std::string KeptDayText(const std::string& dayText, int count)
{
    if (NumberOf(dayText) < count)
        return dayText;
    return std::to_string(count - 1);
}

long NumberOf(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace DateFieldRules
