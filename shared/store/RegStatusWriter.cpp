/*
 * Turns a status letter and a moment into one profile string, stored under at most the first four
 * characters of the product code.
 */
#include "RegStatusWriter.h"

#include <cstdio>

RegStatusWriter::RegStatusWriter(ProfileStore& store, WallClock& clock, const std::string& productCode)
    : store_(store), clock_(clock), productCode_(productCode.substr(0, 4))
{
}

std::string RegStatusWriter::StatusText(char letter, std::int32_t time)
{
    const LocalTime t = clock_.ToLocal(time);
    char text[64];
    // Letter R at 14:07 on 5 March 2024 gives "R 2403051407".
    std::snprintf(text, sizeof text, "%c %02d%02d%02d%02d%02d", letter, t.year % 100, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

bool RegStatusWriter::WriteStatus(char letter, std::optional<std::int32_t> time)
{
    return store_.WriteString(kSection, productCode_, StatusText(letter, time ? *time : clock_.Now()));
}
