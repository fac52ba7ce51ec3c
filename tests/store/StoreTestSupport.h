/*
 * Lets tests run code written against DataFile, ProfileStore and WallClock without a real disk,
 * profile or time. The file fake works on a MemoryDisk that the test owns, so failures are set
 * there beforehand and content and counters are read there afterwards, even once the fake is gone.
 * The profile fake keeps its values itself, and the clock gives whatever its public field holds.
 * ByteWriter builds binary input field by field, and ExactBuffer holds such input in an allocation
 * of its own.
 */
#pragma once
// In-memory stand-ins for the file, the profile and the clock, and a small
// byte writer for hand-built fixtures.
#include "DataFile.h"
#include "ProfileStore.h"
#include "WallClock.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

// What the in-memory file shows; the test keeps it and looks at it.
struct MemoryDisk {
    bool exists = true;
    bool readOnly = false;
    bool unreadable = false;
    bool failReplace = false;
    std::string content;
    // Noted on every Read, even one that then fails, so a test can check how much the caller was
    // prepared to take.
    std::size_t lastLimit = 0;
    // Counts successful replacements only; a refused one returns before the increment.
    int replaces = 0;
};

// Holds the disk by reference, so the MemoryDisk must outlive this object.
class MemoryDataFile : public DataFile {
public:
    explicit MemoryDataFile(MemoryDisk& disk) : disk_(disk) {}
    Status Check() override
    {
        // Existence is decided first: a disk that is both absent and read-only reports Missing.
        if (!disk_.exists)
            return Status::Missing;
        return disk_.readOnly ? Status::ReadOnly : Status::Writable;
    }
    bool CreateEmpty() override
    {
        // A file that already exists keeps its content, and the call still succeeds.
        if (!disk_.exists) {
            disk_.exists = true;
            disk_.content.clear();
        }
        return true;
    }
    bool Read(std::size_t limit, std::string* bytes) override
    {
        disk_.lastLimit = limit;
        // On failure the caller's string is left as it was. On success it gets at most `limit`
        // bytes: ten bytes read with a limit of 4 give the first four, and still true.
        if (!disk_.exists || disk_.unreadable)
            return false;
        *bytes = disk_.content.substr(0, limit);
        return true;
    }
    bool Replace(const std::string& bytes) override
    {
        if (disk_.failReplace)
            return false;
        ++disk_.replaces;
        disk_.content = bytes;
        // Replacing a missing file creates it, so a later Check no longer says Missing.
        disk_.exists = true;
        return true;
    }

private:
    MemoryDisk& disk_;
};

class MemoryProfileStore : public ProfileStore {
public:
    struct Value {
        bool binary = false;
        std::string bytes;
    };
    // Binary and string values share this map, so writing one kind replaces a value of the other
    // kind under the same section and name.
    std::map<std::pair<std::string, std::string>, Value> values;
    int writes = 0;

    bool ReadBinary(const std::string& section, const std::string& name, std::string* bytes) override
    {
        // Uses find rather than the index operator, which would add an empty entry and make a
        // missing value look present.
        auto it = values.find({section, name});
        if (it == values.end())
            return false;
        *bytes = it->second.bytes;
        return true;
    }
    bool WriteBinary(const std::string& section, const std::string& name, const std::string& bytes) override
    {
        ++writes;
        values[{section, name}] = Value{true, bytes};
        return true;
    }
    bool ReadString(const std::string& section, const std::string& name, std::string* text) override
    {
        auto it = values.find({section, name});
        if (it == values.end())
            return false;
        *text = it->second.bytes;
        return true;
    }
    bool WriteString(const std::string& section, const std::string& name, const std::string& text) override
    {
        ++writes;
        values[{section, name}] = Value{false, text};
        return true;
    }
    // Gives an empty string for a missing value as well as for a stored empty one; look in
    // `values` to tell them apart.
    std::string Get(const std::string& section, const std::string& name) const
    {
        auto it = values.find({section, name});
        return it == values.end() ? std::string() : it->second.bytes;
    }
};

// A clock that stands still where the test puts it; local time is one hour
// ahead of UTC so that a test sees which of the two was used.
class FixedClock : public WallClock {
public:
    static constexpr std::int32_t kLocalOffset = 3600;
    explicit FixedClock(std::int32_t now) : now(now) {}
    std::int32_t now;

    std::int32_t Now() override { return now; }
    LocalTime ToLocal(std::int32_t seconds) override
    {
        // Widened before the addition, since a time near the 32-bit maximum would overflow with
        // the offset added.
        const std::int64_t t = static_cast<std::int64_t>(seconds) + kLocalOffset;
        std::int64_t days = t / 86400;
        std::int64_t rest = t % 86400;
        // Division truncates toward zero, so times before 1970 need a step back: t = -3600 gives
        // day 0 and rest -3600, corrected to day -1 and 82800, which is 23:00 on 31 December 1969.
        if (rest < 0) {
            rest += 86400;
            --days;
        }
        // Civil date from days since 1970-01-01 (proleptic Gregorian).
        const std::int64_t z = days + 719468;
        // An era is 400 years, or 146097 days, counted from a 1 March so that a leap day comes
        // last in its year. Subtracting 146096 makes the division round down for negative days.
        const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const std::int64_t doe = z - era * 146097;
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        // Months count from March as 0. For day 0 of 1970, doy is 306 and mp is 10, which gives
        // day 1, month 1; January and February then add one to the year, 1969 to 1970.
        const std::int64_t mp = (5 * doy + 2) / 153;
        LocalTime lt;
        lt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        lt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        lt.year = static_cast<int>(yoe + era * 400 + (lt.month <= 2 ? 1 : 0));
        lt.hour = static_cast<int>(rest / 3600);
        lt.minute = static_cast<int>(rest % 3600 / 60);
        return lt;
    }
};

// Little-endian bytes, written one field at a time.
struct ByteWriter {
    std::string bytes;
    ByteWriter& U16(unsigned v)
    {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
    ByteWriter& U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // Adds the bytes alone, with no length before them and no terminator after them; a fixture
    // that needs either writes it itself.
    ByteWriter& Text(const std::string& s)
    {
        bytes += s;
        return *this;
    }
    ByteWriter& Zeros(std::size_t n)
    {
        bytes.append(n, '\0');
        return *this;
    }
};

// A copy on the heap of exactly the data's size, so that the sanitizers see
// any read past its end.
struct ExactBuffer {
    // Empty input still gets a one-byte allocation, while size stays 0.
    explicit ExactBuffer(const std::string& bytes)
        : size(bytes.size()), data(new std::uint8_t[bytes.size() ? bytes.size() : 1])
    {
        if (size)
            std::memcpy(data.get(), bytes.data(), size);
    }
    std::size_t size;
    std::unique_ptr<std::uint8_t[]> data;
};
