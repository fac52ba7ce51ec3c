#pragma once
#include <string>

class KvStringList;

// The date field's day list, kept right for the month and the year.
namespace DateFieldRules {

// Leap years of the Gregorian calendar.
bool IsLeapYear(long year);
// Items the day list needs for a month number (1 = January) and the year
// text: the heading plus one item a day; 0 when the month is none of the
// twelve and the list stays as it is.
int DayItemCount(long month, const std::string& yearText);
// The heading, then 1 to count - 1.
void BuildDayList(KvStringList& list, int count, const std::string& heading);
// The day text to show once the list has count items: the day shown
// before while it is still in the list, else the last day.
std::string KeptDayText(const std::string& dayText, int count);
// A decimal number at the start of the text; 0 when there is none.
long NumberOf(const std::string& text);

}  // namespace DateFieldRules
