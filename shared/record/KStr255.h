#pragma once
#include "KString.h"

#include <string>

// A KString with its own buffer of 256 bytes: up to 255 characters. Longer
// input is cut, never rejected.
class KStr255 : public KString {
public:
    static constexpr int kMax = 255;

    KStr255();
    explicit KStr255(const char* text);
    KStr255(const char* chars, std::size_t count);
    KStr255(const KStr255& other);
    KStr255& operator=(const KStr255& other);

    std::string Str() const { return std::string(Chars(), Length()); }

private:
    std::uint8_t buffer_[256];
};
