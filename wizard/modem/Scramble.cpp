/*
 * Applies the key in place; a null or too short key changes nothing.
 */
#include "Scramble.h"

#include <cstring>

void Scramble(std::string& text, const char* key8)
{
    if (!key8 || std::strlen(key8) < 8)
        return;
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(text[i] ^ key8[i % 8]);
}
