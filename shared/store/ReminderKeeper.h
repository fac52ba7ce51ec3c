#pragma once
#include "ProfileStore.h"
#include "ReminderRecord.h"
#include "WallClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The stored reminders, shared by the wizard and the scheduler through the
// profile's "RegReminders" section: "SchedulesV2" holds the records back to
// back, "TestVals" optional test settings. A keeper lives for one task;
// the profile is the only lasting state.
class ReminderKeeper {
public:
    static constexpr int kMaxRecords = 20;
    static constexpr const char* kSection = "RegReminders";
    static constexpr const char* kRecordsValue = "SchedulesV2";
    static constexpr const char* kTestValsValue = "TestVals";

    enum class LoadResult {
        Read,     // every stored record read
        Damaged,  // the walk stopped at data that cannot be a record
    };

    // Loads what is stored.
    ReminderKeeper(ProfileStore& store, WallClock& clock);
    // Saves when something changed and was not saved yet.
    ~ReminderKeeper();

    ReminderKeeper(const ReminderKeeper&) = delete;
    ReminderKeeper& operator=(const ReminderKeeper&) = delete;

    // Replaces the held records with the stored ones.
    LoadResult Load();
    // Drops the "VOID" records and stores the others; false when the
    // profile could not be written.
    bool Save();
    // Replaces the held records with those of a stored block (at most
    // kMaxRecords).
    LoadResult LoadRecords(const std::uint8_t* data, std::size_t size);
    // The held records as Save stores them.
    std::string Block() const;

    // Makes a reminder due in that many minutes (or in the third number of
    // "TestVals" when it is above 0) and stores it with Put.
    bool AddReminder(const std::string& productCode, const std::string& productName,
                     const std::string& programPath, long minutes, const std::string& language,
                     const std::string& commandText);
    // Reloads, replaces the record of the same product code and name or
    // appends a copy, and saves. When kMaxRecords are held and none matches,
    // the one made earliest gives way to the new one.
    bool Put(const ReminderRecord& record);
    void PurgeVoid();
    // The next held record that is not "VOID", or null at the end.
    ReminderRecord* Next();
    void RescheduleProduct(const std::string& productCode, long minutes);
    void VoidProduct(const std::string& productCode);
    const std::string& GetTestVals() const { return testVals_; }

    int Count() const { return static_cast<int>(records_.size()); }
    const ReminderRecord& At(int index) const { return *records_[index]; }
    bool Dirty() const { return dirty_; }

    // Up to max integers from a "TestVals" text, read as blank-separated
    // decimal numbers; a text of two characters or fewer gives none. Returns
    // how many were read.
    static int ReadTestVals(const std::string& text, long* values, int max);

private:
    ProfileStore& store_;
    WallClock& clock_;
    std::vector<std::unique_ptr<ReminderRecord>> records_;
    int cursor_ = -1;
    std::string testVals_;
    bool dirty_ = false;
};
