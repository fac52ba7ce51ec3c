/*
 * Splits script bytes into tags, words, numbers, lines and rectangles, with one position shared by
 * all reads. The token reads first ask Good and, once either mark is set, fail without moving. A
 * token that ends exactly at the end of the bytes is still returned, but sets the end mark, so
 * callers must use the result before they test the state. ReadRect builds on ReadNumber and
 * remembers its result for the next relative rectangle.
 */
#include "KvInStream.h"

#include "TextRoutines.h"

#include <cstring>
#include <limits>

// Callers do their sum in 64 bits first, so the true value arrives here and can be compared with
// the limits: 2147483647 + 10 gives 2147483647.
std::int32_t SaturatedCoordinate(std::int64_t value)
{
    const std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}

bool IsScriptWhite(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

int KvInStream::Get()
{
    if (pos_ >= size_) {
        eof_ = true;
        fail_ = true;
        return -1;
    }
    return static_cast<unsigned char>(data_[pos_++]);
}

void KvInStream::Ignore(std::size_t max, char delimiter)
{
    // The end mark is set only when another byte is wanted and none is left; taking exactly max
    // bytes up to the end sets no mark.
    for (std::size_t n = 0; n < max; ++n) {
        if (pos_ >= size_) {
            eof_ = true;
            return;
        }
        if (data_[pos_++] == delimiter)
            return;
    }
}

void KvInStream::SkipWhite()
{
    // Reaching the end here sets no mark; the read that follows finds out.
    while (pos_ < size_ && IsScriptWhite(static_cast<unsigned char>(data_[pos_])))
        ++pos_;
}

void KvInStream::SkipBlanks()
{
    while (pos_ < size_ && (data_[pos_] == ' ' || data_[pos_] == '\t'))
        ++pos_;
}

std::string KvInStream::ReadTagAndLine(char* tag, std::size_t maxChars)
{
    // Cleared first, so a source ending after "AB" leaves 'A', 'B' and two zero bytes.
    std::memset(tag, 0, 4);
    if (!Good()) {
        fail_ = true;
        return std::string();
    }
    SkipWhite();
    for (int i = 0; i < 4; ++i) {
        int c = Get();
        if (c < 0)
            return std::string();
        tag[i] = static_cast<char>(c);
    }
    SkipBlanks();
    return ReadRestOfLine(maxChars);
}

std::string KvInStream::GetLine(std::size_t capacity, char delimiter)
{
    std::string line;
    if (!Good()) {
        fail_ = true;
        return line;
    }
    // One byte of the capacity is reserved as for a terminator. A capacity of 0 or 1 stores
    // nothing, yet the line is still consumed.
    const std::size_t max = capacity > 0 ? capacity - 1 : 0;
    bool found = false;
    std::size_t taken = 0;
    while (pos_ < size_) {
        char c = data_[pos_++];
        ++taken;
        if (c == delimiter) {
            found = true;
            break;
        }
        if (line.size() < max)
            line.push_back(c);
    }
    // A last line without a delimiter is a valid result with only the end mark set. Failure needs
    // a read that took no byte at all.
    if (!found) {
        eof_ = true;
        if (taken == 0)
            fail_ = true;
    }
    if (delimiter == '\n' && !line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string KvInStream::ReadWord(std::size_t maxChars)
{
    std::string word;
    if (!Good()) {
        fail_ = true;
        return word;
    }
    SkipWhite();
    if (pos_ >= size_) {
        eof_ = fail_ = true;
        return word;
    }
    // Runs to the end of the word even when maxChars is reached, since the rest would otherwise be
    // read as the next word.
    while (pos_ < size_ && !IsScriptWhite(static_cast<unsigned char>(data_[pos_]))) {
        if (word.size() < maxChars)
            word.push_back(data_[pos_]);
        ++pos_;
    }
    if (pos_ >= size_)
        eof_ = true;
    return word;
}

void KvInStream::ReadTag(char* tag)
{
    std::memset(tag, 0, 4);
    if (!Good()) {
        fail_ = true;
        return;
    }
    SkipWhite();
    for (int i = 0; i < 4; ++i) {
        int c = Get();
        if (c < 0)
            return;
        tag[i] = static_cast<char>(c);
    }
    SkipWhite();
}

std::string KvInStream::ReadTag()
{
    char tag[4];
    ReadTag(tag);
    return std::string(tag, 4);
}

// Takes sign, base prefix and digits, and returns a value that may lie outside 32 bits, which
// ReadNumber and ReadNumber16 clamp. The first character that is no digit of the base is left for
// the next read.
std::int64_t KvInStream::ReadNumberRaw()
{
    if (!Good()) {
        fail_ = true;
        return 0;
    }
    SkipWhite();
    bool negative = false;
    if (pos_ < size_ && (data_[pos_] == '+' || data_[pos_] == '-')) {
        negative = data_[pos_] == '-';
        ++pos_;
    }
    // Accumulates with a ceiling, so any run of digits saturates rather
    // than overflows; the caller clamps to its field.
    const std::int64_t ceiling = std::int64_t(1) << 40;
    std::int64_t value = 0;
    std::size_t digits = 0;
    auto take = [&](int base) {
        while (pos_ < size_) {
            int d = HexDigitValue(static_cast<unsigned char>(data_[pos_]));
            if (d < 0 || d >= base)
                break;
            value = value * base + d;
            if (value > ceiling)
                value = ceiling;
            ++digits;
            ++pos_;
        }
    };
    // The leading zero counts as a digit, so a plain "0" is a number and not a failure. In "08"
    // the octal read stops at the 8 and gives 0.
    if (pos_ < size_ && data_[pos_] == '0') {
        ++pos_;
        ++digits;
        // The x is taken only with a hex digit behind it: "0x1F" gives 31, while "0xg" gives 0 and
        // leaves "xg" unread.
        if (pos_ + 1 < size_ && (data_[pos_] == 'x' || data_[pos_] == 'X') &&
            HexDigitValue(static_cast<unsigned char>(data_[pos_ + 1])) >= 0) {
            ++pos_;
            take(16);
        } else {
            take(8);
        }
    } else {
        take(10);
    }
    if (pos_ >= size_)
        eof_ = true;
    // A sign without digits fails too, and the sign has been taken by then.
    if (digits == 0) {
        fail_ = true;
        return 0;
    }
    return negative ? -value : value;
}

std::int32_t KvInStream::ReadNumber(bool failOnClamp)
{
    std::int64_t v = ReadNumberRaw();
    const std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // 3000000000 becomes 2147483647; the source stays good unless the caller asked for a failure.
    if (v < lo || v > hi) {
        if (failOnClamp)
            fail_ = true;
        v = v < lo ? lo : hi;
    }
    return static_cast<std::int32_t>(v);
}

std::int16_t KvInStream::ReadNumber16()
{
    std::int64_t v = ReadNumberRaw();
    const std::int64_t lo = std::numeric_limits<std::int16_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int16_t>::max();
    if (v < lo || v > hi) {
        // Fails here without being asked: 40000 becomes 32767 and stops further reads.
        fail_ = true;
        v = v < lo ? lo : hi;
    }
    return static_cast<std::int16_t>(v);
}

KRect KvInStream::ReadRect()
{
    std::int32_t value[4];
    bool relative[4];
    for (int i = 0; i < 4; ++i) {
        SkipWhite();
        // The sign has to be seen before ReadNumber takes it. Any sign makes the field relative,
        // so a negative left or top is an offset and not a position.
        int c = Peek();
        relative[i] = c == '+' || c == '-';
        value[i] = ReadNumber();
    }
    const KRect prev = PreviousRect();
    KRect r;
    r.left = relative[0] ? SaturatedCoordinate(std::int64_t(value[0]) + prev.left) : value[0];
    r.top = relative[1] ? SaturatedCoordinate(std::int64_t(value[1]) + prev.top) : value[1];
    // A signed width or height repeats the previous one, whatever number follows the sign. After
    // the rectangle 10, 20, 110, 70 (100 wide, 50 high), "+5 40 +0 30" gives left 15, top 40,
    // right 115 and bottom 70.
    r.right = SaturatedCoordinate(std::int64_t(r.left) + (relative[2] ? prev.Width() : value[2]));
    r.bottom = SaturatedCoordinate(std::int64_t(r.top) + (relative[3] ? prev.Height() : value[3]));
    SetPreviousRect(r);
    return r;
}

KvTextStream::KvTextStream(std::string text) : KvInStream(nullptr, 0), text_(std::move(text))
{
    // The base is constructed before text_ exists, so it starts with null and gets the bytes here.
    // They must be those of the member, because the parameter ends with the constructor.
    Attach(text_.data(), text_.size());
}

std::string KvTextStream::FromFileBytes(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped; a lone one stays, and
        // "\r\r\n" becomes "\r\n".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out.push_back(bytes[i]);
    }
    return out;
}
