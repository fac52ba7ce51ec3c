/*
 * Turns a two-letter language code into its position in a table of letter pairs, and that into an
 * offset added to resource ids.
 */
#include "LanguageSetter.h"

#include <cstring>

int LanguageSetter::SetIndex(int index)
{
    index_ = static_cast<std::int16_t>(index);
    offset_ = static_cast<std::int16_t>(index * step_);
    return offset_;
}

void LanguageSetter::ClearText(std::string* out) const
{
    if (out)
        out->clear();
}

int LanguageSetter::SetLanguage(const char* code)
{
    return SetLanguageFrom(code, kTable);
}

int LanguageSetter::SetLanguageFrom(const char* code, const char* table)
{
    if (!code || !table || std::strlen(code) < 2)
        return -1;
    // The position counts pairs, not characters: in kTable "DE" is entry 3, so with a step of 200
    // the offset becomes 600.
    const std::size_t entries = std::strlen(table) / 2;
    for (std::size_t i = 0; i < entries; ++i) {
        if (table[2 * i] == code[0] && table[2 * i + 1] == code[1]) {
            SetIndex(static_cast<int>(i));
            letters_[0] = code[0];
            letters_[1] = code[1];
            return static_cast<int>(i);
        }
    }
    return -1;
}

void LanguageSetter::GetLetters(char* out) const
{
    // Writes exactly two characters and no terminator.
    out[0] = letters_[0];
    out[1] = letters_[1];
}

void LanguageSetter::GetLettersTerminated(char* out) const
{
    GetLetters(out);
    out[2] = '\0';
}
