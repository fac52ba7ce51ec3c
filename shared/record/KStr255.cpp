/*
 * Gives KString its own 256-byte buffer and cuts input to 255 characters.
 */
#include "KStr255.h"

#include <cstring>

KStr255::KStr255() : KString(buffer_, sizeof buffer_)
{
    buffer_[0] = 0;
}

KStr255::KStr255(const char* text) : KStr255()
{
    // Counted up to the first terminator, but never past 255 characters.
    std::size_t n = 0;
    if (text)
        while (n < static_cast<std::size_t>(kMax) && text[n] != '\0')
            ++n;
    Assign(text, n);
}

KStr255::KStr255(const char* chars, std::size_t count) : KStr255()
{
    Assign(chars, count);
}

// Delegating first binds the base to this object's own buffer; then the length byte and the used
// characters are copied, 4 bytes for a value of 3.
KStr255::KStr255(const KStr255& other) : KStr255()
{
    std::memcpy(buffer_, other.buffer_, 1 + other.Length());
}

KStr255& KStr255::operator=(const KStr255& other)
{
    if (this != &other)
        std::memmove(buffer_, other.buffer_, 1 + other.Length());
    return *this;
}
