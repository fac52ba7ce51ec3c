/*
 * Copies a message text character by character, putting a value in at its first placeholder. The
 * number overload turns its value into text and calls the string one.
 */
#include "MessageText.h"

#include <cstring>

std::string FillMessageText(const std::string& text, const char* placeholder, const std::string& value)
{
    const std::size_t length = std::strlen(placeholder);
    std::string out;
    bool filled = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
        } else if (text.compare(i, 2, "%%") == 0) {
            out += '%';
            ++i;
        } else if (!filled && length != 0 && text.compare(i, length, placeholder) == 0) {
            // The value is appended without being scanned, so a % inside it stands. 100%% of %ld
            // with 5 becomes 100% of 5.
            out += value;
            filled = true;
            i += length - 1;
        } else {
            out += '%';
        }
    }
    return out;
}

std::string FillMessageText(const std::string& text, const char* placeholder, long value)
{
    return FillMessageText(text, placeholder, std::to_string(value));
}
