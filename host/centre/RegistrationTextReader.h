#pragma once
#include "Arrival.h"

#include <string>
#include <vector>

// Reads the registration text that the Internet upload stores and the
// e-mail method sends or saves: ">BeginFields", one "TAG:value" line per
// field, ">EndFields". Lines outside the markers (the e-mail file's notice,
// a mail program's headers) are passed over; a file may hold several
// registrations. A file written with CR LF line ends (the e-mail file is
// written in text mode) has its CRs taken off; in a file of bare line
// feeds every byte of a value stays.
// False, with the reason in *why, when the text is not whole: no
// ">BeginFields" at all, a line that is not a field line, a tag twice,
// a zero byte, a registration without fields, or no ">EndFields" (a file
// cut short).
bool ReadRegistrationTexts(const std::string& bytes, std::vector<CentreFields>& registrations, std::string* why);
