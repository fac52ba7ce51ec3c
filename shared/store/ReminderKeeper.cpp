/*
 * Holds the profile's reminders in memory as fixed-size records, filled by Load and written back
 * as one block by Save. AddReminder builds a record and hands it to Put, which loads afresh,
 * replaces or appends, and saves at once. RescheduleProduct and VoidProduct change held records
 * and set dirty_, leaving the write to a later Save or the destructor; a Load before that discards
 * the change. Next walks the list through cursor_, which Load sets back to the start.
 */
#include "ReminderKeeper.h"

#include "LittleEndian.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
// The size field and the magic must be there before a record can be judged.
constexpr std::size_t kRecordHead = 8;
}  // namespace

ReminderKeeper::ReminderKeeper(ProfileStore& store, WallClock& clock) : store_(store), clock_(clock)
{
    Load();
}

ReminderKeeper::~ReminderKeeper()
{
    if (dirty_)
        Save();
}

ReminderKeeper::LoadResult ReminderKeeper::Load()
{
    records_.clear();
    cursor_ = -1;
    dirty_ = false;
    if (!store_.ReadString(kSection, kTestValsValue, &testVals_))
        testVals_.clear();
    std::string block;
    if (!store_.ReadBinary(kSection, kRecordsValue, &block))
        return LoadResult::Read;
    return LoadRecords(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
}

ReminderKeeper::LoadResult ReminderKeeper::LoadRecords(const std::uint8_t* data, std::size_t size)
{
    records_.clear();
    cursor_ = -1;
    std::size_t pos = 0;
    // Each record gives its own length, so a 220-byte record followed by a 352-byte one is read at
    // 0 and 220, and the walk ends at 572. After a failed check the next start cannot be known, so
    // the walk stops and keeps the records already taken.
    while (pos < size) {
        const std::size_t left = size - pos;
        if (left < kRecordHead)
            return LoadResult::Damaged;
        const std::uint8_t* stored = data + pos;
        if (stored[4] != 'R' || stored[5] != 'M')
            return LoadResult::Damaged;
        const std::uint32_t storedSize = GetU32(stored);
        // A size of 0 would never move pos forward, and one above left would read past the block.
        if (storedSize < kRecordHead || storedSize > left)
            return LoadResult::Damaged;

        auto record = std::make_unique<ReminderRecord>(clock_.Now());
        if (storedSize == ReminderRecord::kOlderSize) {
            record->CopyFrom(stored, ReminderRecord::kOlderSize);
            // The older form ends where the language begins: an empty one
            // there means the default.
            if (record->Language().empty())
                record->SetLanguage("EN");
        } else if (storedSize == ReminderRecord::kSize) {
            record->CopyFrom(stored, ReminderRecord::kSize);
        }
        // The copied header of an older record still says 220, but Block writes 352 bytes for it,
        // and the next load steps by this field.
        record->SetSize(ReminderRecord::kSize);
        record->SetMagic("RMD2");
        // Records beyond the limit are dropped but still walked, so damage after them is reported
        // too.
        if (Count() < kMaxRecords)
            records_.push_back(std::move(record));
        pos += storedSize;
    }
    return LoadResult::Read;
}

std::string ReminderKeeper::Block() const
{
    std::string block;
    block.reserve(records_.size() * ReminderRecord::kSize);
    for (const auto& r : records_)
        block.append(reinterpret_cast<const char*>(r->Data()), ReminderRecord::kSize);
    return block;
}

bool ReminderKeeper::Save()
{
    PurgeVoid();
    const bool written = store_.WriteBinary(kSection, kRecordsValue, Block());
    dirty_ = false;
    return written;
}

bool ReminderKeeper::AddReminder(const std::string& productCode, const std::string& productName,
                                 const std::string& programPath, long minutes, const std::string& language,
                                 const std::string& commandText)
{
    // With "0 0 5" in the test settings the reminder is due in 5 minutes, whatever the caller
    // asked; fewer than three numbers, or a third one of 0, leave minutes alone.
    long testVals[3] = {0, 0, 0};
    if (ReadTestVals(testVals_, testVals, 3) == 3 && testVals[2] > 0)
        minutes = testVals[2];

    ReminderRecord record(clock_.Now());
    record.SetProductCode(productCode);
    record.SetProductName(productName);
    record.SetProgramPath(programPath);
    record.SetCommandText(commandText);
    record.SetInterval(ReminderRecord::MinutesToSeconds(minutes));
    // Added in 64 bits because a long interval can pass the 32-bit range: 2000000000 + 2147483640
    // is stored as 2147483647 instead of wrapping to a negative time.
    const std::int64_t due = static_cast<std::int64_t>(record.MadeAt()) + record.Interval();
    record.SetDueTime(static_cast<std::int32_t>(std::min<std::int64_t>(due, INT32_MAX)), clock_);
    record.SetLanguage(language);
    return Put(record);
}

// The record must not be one this keeper holds, since Load destroys those before the argument is
// read.
bool ReminderKeeper::Put(const ReminderRecord& record)
{
    // What another program stored meanwhile wins over what this keeper held.
    Load();
    auto same = std::find_if(records_.begin(), records_.end(), [&](const auto& held) {
        return held->ProductCode() == record.ProductCode() && held->ProductName() == record.ProductName();
    });
    if (same != records_.end()) {
        **same = record;
    } else {
        if (Count() >= kMaxRecords) {
            auto earliest = std::min_element(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
                return a->MadeAt() < b->MadeAt();
            });
            records_.erase(earliest);
        }
        records_.push_back(std::make_unique<ReminderRecord>(record));
    }
    return Save();
}

void ReminderKeeper::PurgeVoid()
{
    // The cursor keeps its place among the records that stay.
    int keptUpToCursor = 0;
    // Counts the survivors up to and including the cursor. With A, a void record and C held and
    // the cursor on C (2), two stay and the cursor becomes 1, still on C; on the void record it
    // becomes 0, so Next goes on to C.
    for (int i = 0; i <= cursor_ && i < Count(); ++i)
        if (!records_[i]->IsVoid())
            ++keptUpToCursor;
    const auto before = records_.size();
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return r->IsVoid(); }),
                   records_.end());
    if (records_.size() != before) {
        dirty_ = true;
        if (cursor_ >= 0)
            cursor_ = keptUpToCursor - 1;
    }
}

// Once the end is reached the cursor stays at Count() and further calls give null until Load. The
// keeper owns the returned record, and a Load or Put ends its life. Changes made through the
// pointer do not set dirty_, so they need an explicit Save.
ReminderRecord* ReminderKeeper::Next()
{
    while (cursor_ < Count()) {
        ++cursor_;
        if (cursor_ < Count() && !records_[cursor_]->IsVoid())
            return records_[cursor_].get();
    }
    return nullptr;
}

void ReminderKeeper::RescheduleProduct(const std::string& productCode, long minutes)
{
    for (auto& r : records_)
        if (r->MatchesProduct(productCode))
            r->Reschedule(minutes, clock_);
    dirty_ = true;
}

void ReminderKeeper::VoidProduct(const std::string& productCode)
{
    for (auto& r : records_)
        if (r->MatchesProduct(productCode))
            r->MarkVoid();
    dirty_ = true;
}

int ReminderKeeper::ReadTestVals(const std::string& text, long* values, int max)
{
    if (text.size() <= 2)
        return 0;
    int count = 0;
    const char* p = text.c_str();
    while (count < max) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // strtol moved nowhere: the text has ended or the next characters are no number, so "10 20
        // x" gives 2.
        if (end == p)
            break;
        values[count++] = v;
        p = end;
    }
    return count;
}
