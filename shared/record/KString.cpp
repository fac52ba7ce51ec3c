/*
 * Edits and searches a length-prefixed string in a buffer supplied at construction. Assign and
 * Append clip at MaxLength() and write byte 0 after the characters. They use memmove, so the
 * source may overlap the buffer, and a count of zero never touches the source, so null text counts
 * as empty.
 */
#include "KString.h"

#include <cstring>

void KString::Assign(const char* chars, std::size_t count)
{
    std::size_t n = count < static_cast<std::size_t>(MaxLength()) ? count : MaxLength();
    if (n > 0)
        std::memmove(data_ + 1, chars, n);
    data_[0] = static_cast<std::uint8_t>(n);
}

void KString::Assign(const char* text)
{
    Assign(text, text ? std::strlen(text) : 0);
}

void KString::AppendChar(char c)
{
    if (Length() < MaxLength()) {
        data_[1 + Length()] = static_cast<std::uint8_t>(c);
        ++data_[0];
    }
}

void KString::Append(const char* chars, std::size_t count)
{
    std::size_t room = MaxLength() - Length();
    // With 250 of 255 characters used and 10 offered, room is 5, so 5 are added and the rest
    // dropped.
    std::size_t n = count < room ? count : room;
    if (n > 0)
        std::memmove(data_ + 1 + Length(), chars, n);
    data_[0] = static_cast<std::uint8_t>(Length() + n);
}

void KString::Append(const char* text)
{
    Append(text, text ? std::strlen(text) : 0);
}

int KString::Find(const char* chars, std::size_t count, int start) const
{
    if (start < 1 || count == 0)
        return 0;
    const int len = Length();
    const int n = static_cast<int>(count);
    // Character i sits at data_[i], because byte 0 is the length. In abcabc, searching for c from
    // start 4 matches at i = 6 and returns 6 - 4 + 1 = 3.
    for (int i = start; i + n - 1 <= len; ++i) {
        if (std::memcmp(data_ + i, chars, count) == 0)
            return i - start + 1;
    }
    return 0;
}

bool KString::Equals(const char* text) const
{
    std::size_t n = std::strlen(text);
    return n == static_cast<std::size_t>(Length()) && std::memcmp(Chars(), text, n) == 0;
}
