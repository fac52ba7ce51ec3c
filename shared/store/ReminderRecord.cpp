/*
 * Keeps a reminder as the very bytes that are stored, so saving and loading are plain copies and
 * the accessors translate at fixed offsets. The constructor lays down a complete default record,
 * over which CopyFrom can place a stored one, even a shorter one. Due time and interval are
 * seconds, and SetDueTime writes the number and its text together so that they agree. Reschedule
 * builds on Interval, SetDueTime and the count of postponements.
 */
#include "ReminderRecord.h"

#include "LittleEndian.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace {
// These offsets are the stored format, so moving one makes existing records unreadable. Apart from
// bytes 72 to 87, which no accessor touches, each field begins where the one before ends: the name
// at 12 with 32 bytes reaches 44, and the second marker at 350 ends the record at 352. The older
// 220 bytes take in just the first two bytes of the language.
constexpr std::size_t kSizeAt = 0;
constexpr std::size_t kMagicAt = 4;
constexpr std::size_t kProductAt = 8;
constexpr std::size_t kNameAt = 12;
constexpr std::size_t kMadeAt = 44;
constexpr std::size_t kDueAt = 48;
constexpr std::size_t kIntervalAt = 52;
constexpr std::size_t kDueTextAt = 56;
constexpr std::size_t kPutOffAt = 68;
constexpr std::size_t kPathAt = 88;
constexpr std::size_t kFirstMarkerAt = 216;
constexpr std::size_t kLanguageAt = 218;
constexpr std::size_t kCommandAt = 222;
constexpr std::size_t kSecondMarkerAt = 350;

std::int32_t Clamp32(std::int64_t v)
{
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// "AB" becomes "AB" and two blanks, "ABCDE" becomes "ABCD". Storing and comparing both go through
// here, so a short code matches its stored form.
std::string PaddedCode(const std::string& code)
{
    std::string padded = code.substr(0, 4);
    padded.resize(4, ' ');
    return padded;
}
}  // namespace

ReminderRecord::ReminderRecord(std::int32_t madeAt) : bytes_{}
{
    SetSize(kSize);
    SetMagic("RMD2");
    SetProductCode("");
    SetInt(kMadeAt, madeAt);
    // Eleven zeros; the twelfth byte is already 0 from the initializer, the same form SetDueTime
    // writes for a due time of 0.
    std::memcpy(bytes_ + kDueTextAt, "00000000000", 11);
    bytes_[kFirstMarkerAt] = 'Z';
    bytes_[kFirstMarkerAt + 1] = 'Z';
    SetLanguage("EN");
    bytes_[kSecondMarkerAt] = 'Z';
    bytes_[kSecondMarkerAt + 1] = '2';
}

void ReminderRecord::CopyFrom(const std::uint8_t* data, std::size_t count)
{
    std::memcpy(bytes_, data, count < kSize ? count : kSize);
}

// A text that fills its field has no zero byte after it, so the search stops at width and the
// whole field is taken.
std::string ReminderRecord::Text(std::size_t at, std::size_t width) const
{
    const void* end = std::memchr(bytes_ + at, 0, width);
    const std::size_t n = end ? static_cast<const std::uint8_t*>(end) - (bytes_ + at) : width;
    return std::string(reinterpret_cast<const char*>(bytes_ + at), n);
}

void ReminderRecord::SetText(std::size_t at, std::size_t width, const std::string& text)
{
    // Clearing first keeps the tail of a longer earlier text from being stored behind a shorter
    // one. Text beyond width is cut off.
    std::memset(bytes_ + at, 0, width);
    std::memcpy(bytes_ + at, text.data(), text.size() < width ? text.size() : width);
}

std::int32_t ReminderRecord::Int(std::size_t at) const
{
    return static_cast<std::int32_t>(GetU32(bytes_ + at));
}

void ReminderRecord::SetInt(std::size_t at, std::int32_t value)
{
    PutU32(bytes_ + at, static_cast<std::uint32_t>(value));
}

std::uint32_t ReminderRecord::Size() const { return GetU32(bytes_ + kSizeAt); }
std::string ReminderRecord::Magic() const { return std::string(reinterpret_cast<const char*>(bytes_ + kMagicAt), 4); }
std::string ReminderRecord::ProductCode() const { return std::string(reinterpret_cast<const char*>(bytes_ + kProductAt), 4); }
std::string ReminderRecord::ProductName() const { return Text(kNameAt, kNameSize); }
std::string ReminderRecord::ProgramPath() const { return Text(kPathAt, kPathSize); }
std::string ReminderRecord::Language() const { return Text(kLanguageAt, kLanguageSize); }
std::string ReminderRecord::CommandText() const { return Text(kCommandAt, kCommandSize); }
std::string ReminderRecord::DueText() const
{
    return std::string(reinterpret_cast<const char*>(bytes_ + kDueTextAt), kDueTextSize);
}
std::int32_t ReminderRecord::MadeAt() const { return Int(kMadeAt); }
std::int32_t ReminderRecord::DueTime() const { return Int(kDueAt); }
std::int32_t ReminderRecord::Interval() const { return Int(kIntervalAt); }
std::int32_t ReminderRecord::PutOffCount() const { return Int(kPutOffAt); }

void ReminderRecord::SetSize(std::uint32_t size) { PutU32(bytes_ + kSizeAt, size); }
void ReminderRecord::SetMagic(const char* magic) { std::memcpy(bytes_ + kMagicAt, magic, 4); }
void ReminderRecord::SetProductCode(const std::string& code)
{
    std::memcpy(bytes_ + kProductAt, PaddedCode(code).data(), 4);
}
void ReminderRecord::SetProductName(const std::string& name) { SetText(kNameAt, kNameSize, name); }
void ReminderRecord::SetProgramPath(const std::string& path) { SetText(kPathAt, kPathSize, path); }
void ReminderRecord::SetLanguage(const std::string& language) { SetText(kLanguageAt, kLanguageSize, language); }
void ReminderRecord::SetCommandText(const std::string& text) { SetText(kCommandAt, kCommandSize, text); }
void ReminderRecord::SetInterval(std::int32_t seconds) { SetInt(kIntervalAt, seconds); }

// A due time of 0 means none is set. Otherwise 14:07 on 5 March 2024 becomes "202403051407", which
// fills all twelve bytes and leaves no room for a zero byte; DueText therefore reads a fixed
// length.
void ReminderRecord::SetDueTime(std::int32_t due, WallClock& clock)
{
    SetInt(kDueAt, due);
    if (due == 0) {
        std::memcpy(bytes_ + kDueTextAt, "00000000000", 12);  // with its zero byte
        return;
    }
    const LocalTime t = clock.ToLocal(due);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
    std::memcpy(bytes_ + kDueTextAt, text, kDueTextSize);
}

// Counts from now, not from the old due time: at 1000 with 5 minutes the interval becomes 300 and
// the due time 1300. With minutes below 1 the stored interval is used again.
void ReminderRecord::Reschedule(long minutes, WallClock& clock)
{
    if (minutes >= 1)
        SetInterval(MinutesToSeconds(minutes));
    SetDueTime(Clamp32(static_cast<std::int64_t>(clock.Now()) + Interval()), clock);
    SetInt(kPutOffAt, Clamp32(static_cast<std::int64_t>(PutOffCount()) + 1));
}

bool ReminderRecord::IsDue(std::int32_t now) const
{
    // The due second itself does not count yet: with 1000 stored, 1000 gives false and 1001 true.
    return DueTime() != 0 && now > DueTime();
}

bool ReminderRecord::MatchesProduct(const std::string& code) const
{
    return std::memcmp(bytes_ + kProductAt, PaddedCode(code).data(), 4) == 0;
}

std::int32_t ReminderRecord::MinutesToSeconds(long minutes)
{
    // The limit is 35791394 minutes, whose 2147483640 seconds still fit. Limiting before
    // multiplying keeps the product in range.
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max() / 60;
    std::int64_t m = minutes;
    if (m > limit)
        m = limit;
    if (m < -limit)
        m = -limit;
    return static_cast<std::int32_t>(m * 60);
}
