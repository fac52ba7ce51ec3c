#pragma once
#include <cstddef>
#include <cstdint>

// A length-prefixed string over storage it does not own: byte 0 is the
// length (0 to 255), the characters follow, no terminator is kept.
class KString {
public:
    KString(std::uint8_t* data, std::uint16_t capacity) : data_(data), capacity_(capacity) {}
    virtual ~KString() = default;

    KString(const KString&) = delete;
    KString& operator=(const KString&) = delete;

    void Assign(const char* chars, std::size_t count);
    void Assign(const char* text);
    void AppendChar(char c);
    void Append(const char* chars, std::size_t count);
    void Append(const char* text);
    // 1-based position of chars within the value from start on, relative to
    // start; 0 when absent.
    int Find(const char* chars, std::size_t count, int start) const;

    int Length() const { return data_[0]; }
    // The length byte counts to 255, however large the buffer.
    int MaxLength() const { return capacity_ > 256 ? 255 : capacity_ - 1; }
    const char* Chars() const { return reinterpret_cast<const char*>(data_ + 1); }
    // The length-prefixed form: byte 0 the length, then the characters.
    const std::uint8_t* Raw() const { return data_; }
    bool Equals(const char* text) const;

protected:
    void Rebind(std::uint8_t* data) { data_ = data; }

private:
    std::uint8_t* data_;
    std::uint16_t capacity_;
};
