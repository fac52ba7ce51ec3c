#pragma once
#include <string>

// The 95 family deletes a file at the next restart when WININIT.INI's
// "[rename]" section has the line "NUL=" + its short path. Given the file's
// content (empty when it does not exist), gives the content with that line
// added as the section's last entry; the section is appended at the end
// when there is none. Everything else is kept as it was. Lines end in
// CR LF, as the system writes them; a last line without its end gets one
// before anything follows it.
std::string AddDeleteAtRestart(const std::string& content, const std::string& shortPath);
