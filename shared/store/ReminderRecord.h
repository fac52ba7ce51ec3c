#pragma once
#include "WallClock.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One stored reminder: a record of 352 bytes with every field at a fixed
// offset, integers little-endian, texts zero-filled. Older programs stored
// the first 220 bytes only.
class ReminderRecord {
public:
    static constexpr std::size_t kSize = 352;
    static constexpr std::size_t kOlderSize = 220;
    static constexpr std::size_t kNameSize = 32;
    static constexpr std::size_t kPathSize = 128;
    static constexpr std::size_t kLanguageSize = 4;
    static constexpr std::size_t kCommandSize = 128;
    static constexpr std::size_t kDueTextSize = 12;

    // A new record made at the given time: size 352, "RMD2", product code of
    // four blanks, empty texts, nothing due, both markers, language "EN".
    explicit ReminderRecord(std::int32_t madeAt);

    const std::uint8_t* Data() const { return bytes_; }
    // Lays count bytes of a stored record over this one (at most 352).
    void CopyFrom(const std::uint8_t* data, std::size_t count);

    std::uint32_t Size() const;
    std::string Magic() const;
    std::string ProductCode() const;
    std::string ProductName() const;
    std::string ProgramPath() const;
    std::string Language() const;
    std::string CommandText() const;
    // The twelve bytes of the due time's text, as stored.
    std::string DueText() const;
    std::int32_t MadeAt() const;
    std::int32_t DueTime() const;
    std::int32_t Interval() const;
    std::int32_t PutOffCount() const;

    void SetSize(std::uint32_t size);
    void SetMagic(const char* magic);
    // The first four characters, blank-filled when shorter.
    void SetProductCode(const std::string& code);
    void SetProductName(const std::string& name);
    void SetProgramPath(const std::string& path);
    void SetLanguage(const std::string& language);
    void SetCommandText(const std::string& text);
    void SetInterval(std::int32_t seconds);
    // Sets the due time and rebuilds its text in local time.
    void SetDueTime(std::int32_t due, WallClock& clock);

    // Puts the reminder off: a new interval when minutes is 1 or more, due
    // one interval from now, one more postponement.
    void Reschedule(long minutes, WallClock& clock);
    // Due when a due time is set and now is past it.
    bool IsDue(std::int32_t now) const;
    void MarkVoid() { SetMagic("VOID"); }
    bool IsVoid() const { return Magic() == "VOID"; }
    bool MatchesProduct(const std::string& code) const;

    // Seconds in that many minutes, held within the 32-bit range.
    static std::int32_t MinutesToSeconds(long minutes);

private:
    std::string Text(std::size_t at, std::size_t width) const;
    void SetText(std::size_t at, std::size_t width, const std::string& text);
    std::int32_t Int(std::size_t at) const;
    void SetInt(std::size_t at, std::int32_t value);

    std::uint8_t bytes_[kSize];
};
