#pragma once
#include <string>

// Puts a value into a message text at its placeholder ("%ld", "%s").
// Message texts can come from a script's string table, so the text is
// never used as a format: only the first placeholder is filled, "%%"
// shows one '%', and every other character stands as written.
std::string FillMessageText(const std::string& text, const char* placeholder, const std::string& value);
std::string FillMessageText(const std::string& text, const char* placeholder, long value);
