/*
 * Helpers that decode hex digits, trim line ends and turn escapes into bytes. UnescapeText relies
 * on the -1 from HexDigitValue to recognise a malformed escape, which it copies unchanged.
 */
#include "TextRoutines.h"

int HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void TrimRight(std::string& text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
}

int UnescapeText(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist before they are read; an escape cut short by the end of the text
        // stays as it is.
        if (text[i] == '\\' && i + 3 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            int hi = HexDigitValue(text[i + 2]), lo = HexDigitValue(text[i + 3]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                // Together with the loop's own ++i this steps past all four characters; \x41 gives
                // 4 * 16 + 1 = 65, the letter A.
                i += 3;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    text = out;
    return static_cast<int>(text.size());
}
