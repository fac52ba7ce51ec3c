// Reminders and status values in the real registry of the Wine prefix. Most
// tests use a key of their own; the one at the product's own location uses
// product codes no one else uses and removes what it added.
#include "ChildProcess.h"
#include "RegStatusWriter.h"
#include "Resources.h"
#include "ReminderFixture.h"
#include "ReminderKeeper.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

namespace {
// In minutes, as AddReminder takes it: 14 * 24 * 60. The records hold seconds, hence the factor 60
// in the checks below.
constexpr long kTwoWeeks = 20160;

// A value read straight from the registry, past the store under test. The found flag tells an
// empty value from a missing one, which look the same in bytes.
struct RegistryValue {
    bool found = false;
    DWORD type = 0;
    std::string bytes;
};

RegistryValue ReadValue(const std::string& key, const char* name)
{
    RegistryValue v;
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return v;
    DWORD size = 0;
    // Without a buffer the query only gives type and size. An empty value is then read with a null
    // pointer, since there is no first byte to point to, and still counts as found.
    if (RegQueryValueExA(h, name, nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
        v.bytes.resize(size);
        v.found = RegQueryValueExA(h, name, nullptr, &v.type,
                                   size ? reinterpret_cast<BYTE*>(&v.bytes[0]) : nullptr, &size) == ERROR_SUCCESS;
        // The second query sets size to the number of bytes it copied. For REG_SZ this includes
        // the terminating zero, so expected strings carry one too.
        v.bytes.resize(size);
    }
    RegCloseKey(h);
    return v;
}

// Creates the key if needed and stores the bytes just as given; a caller that writes REG_SZ adds
// the terminating zero itself.
void WriteValue(const std::string& key, const char* name, DWORD type, const std::string& bytes)
{
    HKEY h;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                             nullptr, &h, nullptr));
    RegSetValueExA(h, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(h);
}

using fw::ProgramPath;

// The local time of t as the C runtime gives it, in the given layout.
std::string RuntimeLocal(std::int32_t t, bool status)
{
    const time_t tt = t;
    const struct tm* lt = localtime(&tt);
    char text[64];
    // The status layout has a two-digit year and ten digits in all, the other a four-digit year
    // and twelve. The runtime counts years from 1900 and months from 0, so a tm_year of 125 is
    // written as 25 or 2025.
    if (status)
        std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", lt->tm_year % 100, lt->tm_mon + 1, lt->tm_mday,
                      lt->tm_hour, lt->tm_min);
    else
        std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", lt->tm_year + 1900, lt->tm_mon + 1, lt->tm_mday,
                      lt->tm_hour, lt->tm_min);
    return text;
}

// Reminder records of a stored block that belong to the product.
std::vector<std::string> RecordsOf(const std::string& block, const std::string& code)
{
    std::vector<std::string> found;
    // Records are 352 bytes long, with the product code in the four bytes at offset 8. An
    // incomplete record at the end is passed over: a block of 712 bytes is searched at 0 and 352
    // only. The code must have four characters to match.
    for (std::size_t at = 0; at + 352 <= block.size(); at += 352)
        if (block.compare(at + 8, 4, code) == 0)
            found.push_back(block.substr(at, 352));
    return found;
}

// Gives each test an empty registry key named after the process, so test programs running at once
// do not meet. Tests pass key_ to the store and check the result with ReadValue.
class Win32Reminders : public ::testing::Test {
protected:
    void SetUp() override
    {
        char key[96];
        std::snprintf(key, sizeof key, "Software\\Halvory\\FormwellStoreTest-%lx",
                      static_cast<unsigned long>(GetCurrentProcessId()));
        key_ = key;
        // An earlier run that was cut short may have left a key under the same process id.
        DeleteTree();
    }
    void TearDown() override { DeleteTree(); }

    void DeleteTree()
    {
        // On NT, RegDeleteKeyA does not delete a key that still has subkeys, so the two subkeys go
        // first. A key that does not exist only makes the call fail, which does not matter here.
        RegDeleteKeyA(HKEY_CURRENT_USER, (key_ + "\\RegReminders").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, (key_ + "\\RegStatus").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
    }
    std::string Reminders() const { return key_ + "\\RegReminders"; }

    std::string key_;
    Win32WallClock clock_;
};
}  // namespace

TEST(Win32WallClock, AgreesWithTheRuntime)
{
    Win32WallClock clock;
    const std::int32_t now = clock.Now();
    // The two clocks are read one after the other, so a second may pass in between.
    EXPECT_LE(std::abs(static_cast<long>(now - static_cast<std::int32_t>(time(nullptr)))), 2L);
    const LocalTime t = clock.ToLocal(now);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
    EXPECT_EQ(RuntimeLocal(now, false), text);
}

// Run also in a zone with summer time (TZ=Europe/Berlin): a due time in
// the other season is written with that season's offset, not today's.
TEST(Win32WallClock, EachDateHasItsSeasonsOffset)
{
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    // Windows gives month 0 for a zone without summer time. Otherwise summer time that starts
    // earlier in the year than it ends means the northern half: March to October there, October to
    // April in the south.
    const bool summerTime = zone.DaylightDate.wMonth != 0;
    const bool north = zone.DaylightDate.wMonth < zone.StandardDate.wMonth;
    struct Case {
        std::int32_t utc;  // noon UTC
        int month;
        bool summer;
    };
    // Mid-January and mid-July, one in each season, so at least one of them differs from the
    // season in which the test runs.
    const Case cases[] = {{1736942400, 1, summerTime && !north}, {1752580800, 7, summerTime && north}};
    Win32WallClock clock;
    for (const Case& c : cases) {
        // Windows defines the bias as the minutes to add to local time to get UTC. Berlin in July
        // has -60 and -60, so -120, and noon UTC is (720 + 120) / 60 = 14 hours.
        const long bias = zone.Bias + (c.summer ? zone.DaylightBias : zone.StandardBias);
        const LocalTime t = clock.ToLocal(c.utc);
        EXPECT_EQ(c.month, t.month) << c.month;
        // Adding 24 and taking the remainder keeps the hour between 0 and 23 when the local day is
        // another one: a bias of -780 gives 25, which becomes 1.
        EXPECT_EQ(((12 * 60 - bias) / 60 + 24) % 24, t.hour) << c.month << " bias " << bias;
        // For zones off the full hour: a bias of 210 gives 8 hours above and (-30 + 60) % 60 = 30
        // minutes here.
        EXPECT_EQ(((-bias % 60) + 60) % 60, t.minute) << c.month;
    }
}

TEST_F(Win32Reminders, AddReminderStoresTheRecordInTheRegistry)
{
    Win32ProfileStore store(key_);
    const std::int32_t before = clock_.Now();
    {
        ReminderKeeper keeper(store, clock_);
        ASSERT_TRUE(keeper.AddReminder("ZQT1", "Store Test", ProgramPath(), kTwoWeeks, "EN", ""));
    }
    const std::int32_t after = clock_.Now();
    const RegistryValue value = ReadValue(Reminders(), "SchedulesV2");
    ASSERT_TRUE(value.found);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), value.type);
    ASSERT_EQ(352u, value.bytes.size());

    ReminderRecord stored(0);
    stored.CopyFrom(reinterpret_cast<const std::uint8_t*>(value.bytes.data()), 352);
    // The keeper reads the clock itself, so the exact time cannot be known beforehand. Once it is
    // shown to lie between the two readings, the expected record is built from it and all 352
    // bytes can be compared.
    ASSERT_GE(stored.MadeAt(), before);
    ASSERT_LE(stored.MadeAt(), after);
    Stored expected;
    expected.code = "ZQT1";
    expected.name = "Store Test";
    expected.made = stored.MadeAt();
    expected.due = stored.MadeAt() + kTwoWeeks * 60;
    expected.interval = kTwoWeeks * 60;
    // Local time as the clock gives it; the clock itself is checked against
    // the runtime above.
    const LocalTime due = clock_.ToLocal(expected.due);
    char dueText[64];
    std::snprintf(dueText, sizeof dueText, "%04d%02d%02d%02d%02d", due.year, due.month, due.day, due.hour,
                  due.minute);
    expected.dueText = dueText;
    expected.path = ProgramPath();
    EXPECT_EQ(expected.Bytes(), value.bytes);
}

TEST_F(Win32Reminders, TestValsShortenTheDelay)
{
    const std::string text = "0 0 7";
    WriteValue(Reminders(), "TestVals", REG_SZ, text + '\0');
    Win32ProfileStore store(key_);
    ReminderKeeper keeper(store, clock_);
    EXPECT_EQ("0 0 7", keeper.GetTestVals());
    ASSERT_TRUE(keeper.AddReminder("ZQT1", "Store Test", ProgramPath(), kTwoWeeks, "EN", ""));
    const RegistryValue value = ReadValue(Reminders(), "SchedulesV2");
    ASSERT_EQ(352u, value.bytes.size());
    ReminderRecord stored(0);
    stored.CopyFrom(reinterpret_cast<const std::uint8_t*>(value.bytes.data()), 352);
    // The third number of TestVals replaces the requested two weeks, in minutes: 7 * 60 = 420
    // seconds.
    EXPECT_EQ(420, stored.Interval());
    EXPECT_EQ(stored.MadeAt() + 420, stored.DueTime());
}

TEST_F(Win32Reminders, RecordsComeBackAsTheyWereStored)
{
    Stored older;
    older.code = "ZQO1";
    older.name = "Older";
    older.path = "C:\\old.exe";
    Stored current = older;
    current.code = "ZQO2";
    // The block holds a record in the older layout, one in the current layout and eight bytes that
    // are no record.
    WriteValue(Reminders(), "SchedulesV2", REG_BINARY, older.OlderBytes() + current.Bytes() + "trailing");
    Win32ProfileStore store(key_);
    ReminderKeeper keeper(store, clock_);
    // Damaged does not mean that nothing was read: both records before the stray bytes are kept.
    EXPECT_EQ(ReminderKeeper::LoadResult::Damaged, keeper.Load());
    ASSERT_EQ(2, keeper.Count());
    ASSERT_TRUE(keeper.Save());
    // Saving rewrites the older record in the current layout and drops the stray bytes.
    EXPECT_EQ(older.Bytes() + current.Bytes(), ReadValue(Reminders(), "SchedulesV2").bytes);

    keeper.VoidProduct("ZQO1");
    keeper.VoidProduct("ZQO2");
    ASSERT_TRUE(keeper.Save());
    // With no record left the value stays, as REG_BINARY of length zero, and loading it counts as
    // Read, not as Damaged.
    const RegistryValue empty = ReadValue(Reminders(), "SchedulesV2");
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), empty.type);
    EXPECT_EQ("", empty.bytes);
    EXPECT_EQ(ReminderKeeper::LoadResult::Read, keeper.Load());
    EXPECT_EQ(0, keeper.Count());
}

TEST_F(Win32Reminders, TheStatusValueIsTheLetterAndTheLocalTime)
{
    Win32ProfileStore store(key_);
    RegStatusWriter writer(store, clock_, "ZQS1");
    const std::int32_t before = clock_.Now();
    ASSERT_TRUE(writer.WriteStatus('N'));
    const std::int32_t after = clock_.Now();
    const RegistryValue value = ReadValue(key_ + "\\RegStatus", "ZQS1");
    ASSERT_TRUE(value.found);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), value.type);
    // The minute may change between the two clock readings, so the text for either is accepted.
    const std::string first = "N " + RuntimeLocal(before, true) + '\0';
    const std::string last = "N " + RuntimeLocal(after, true) + '\0';
    EXPECT_TRUE(value.bytes == first || value.bytes == last) << value.bytes;

    // Two minutes earlier is sure to give another minute than before, so a writer that ignored the
    // given time would fail.
    const std::int32_t earlier = before - 120;
    ASSERT_TRUE(writer.WriteStatus('L', earlier));
    EXPECT_EQ("L " + RuntimeLocal(earlier, true) + '\0', ReadValue(key_ + "\\RegStatus", "ZQS1").bytes);
}

TEST_F(Win32Reminders, AnotherProgramsReminderIsNeverLost)
{
    Win32ProfileStore store(key_);
    ReminderKeeper wizard(store, clock_);  // loaded before the other program stores anything
    ASSERT_EQ(0, RunChild("add-reminder|" + key_ + "|ZQC1|Child one"));
    // The wizard's own list does not know ZQC1 yet. The addition has to take in what the registry
    // holds now; writing back the old list would lose the child's record.
    ASSERT_TRUE(wizard.AddReminder("ZQP1", "Parent", ProgramPath(), kTwoWeeks, "EN", ""));
    ASSERT_EQ(0, RunChild("add-reminder|" + key_ + "|ZQC2|Child two"));
    ASSERT_TRUE(wizard.AddReminder("ZQP2", "Parent two", ProgramPath(), kTwoWeeks, "EN", ""));

    const std::string block = ReadValue(Reminders(), "SchedulesV2").bytes;
    ASSERT_EQ(4u * 352, block.size());
    // Records stand in the order in which they were added, whichever program added them. The third
    // code, for example, is at 2 * 352 + 8 = 712.
    const char* order[] = {"ZQC1", "ZQP1", "ZQC2", "ZQP2"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, block.compare(i * 352 + 8, 4, order[i])) << order[i];
    // The program path starts at offset 88; the child's path has 12 characters.
    EXPECT_EQ("C:\\child.exe", RecordsOf(block, "ZQC2").at(0).substr(88, 12));
}

TEST(Win32RemindersAtHome, TheProductsOwnLocationIsUsed)
{
    const std::string home = std::string(Win32ProfileStore::kFormwellHome);
    Win32ProfileStore store;
    Win32WallClock clock;
    {
        ReminderKeeper keeper(store, clock);
        // The real location may have TestVals set, which would shorten the delay. The expected
        // minutes are therefore worked out from the same text: "0 0 7" gives 7, and anything
        // without a positive third number leaves the two weeks.
        long testVals[3] = {0, 0, 0};
        long minutes = kTwoWeeks;
        if (ReminderKeeper::ReadTestVals(keeper.GetTestVals(), testVals, 3) == 3 && testVals[2] > 0)
            minutes = testVals[2];
        ASSERT_TRUE(keeper.AddReminder("ZQH1", "Store Test Home", ProgramPath(), kTwoWeeks, "EN", ""));

        const RegistryValue value = ReadValue(home + "\\RegReminders", "SchedulesV2");
        ASSERT_TRUE(value.found);
        EXPECT_EQ(static_cast<DWORD>(REG_BINARY), value.type);
        // Other products may have reminders here, so the total size is not fixed; it only has to
        // be a whole number of records.
        EXPECT_EQ(0u, value.bytes.size() % 352);
        const std::vector<std::string> mine = RecordsOf(value.bytes, "ZQH1");
        ASSERT_EQ(1u, mine.size());
        EXPECT_EQ("RMD2", mine[0].substr(4, 4));
        EXPECT_EQ(ProgramPath(), mine[0].substr(88, ProgramPath().size()));
        ReminderRecord r(0);
        r.CopyFrom(reinterpret_cast<const std::uint8_t*>(mine[0].data()), 352);
        EXPECT_EQ(r.MadeAt() + minutes * 60, r.DueTime());

        keeper.VoidProduct("ZQH1");
        ASSERT_TRUE(keeper.Save());
    }
    EXPECT_TRUE(RecordsOf(ReadValue(home + "\\RegReminders", "SchedulesV2").bytes, "ZQH1").empty());

    RegStatusWriter writer(store, clock, "ZQH1");
    ASSERT_TRUE(writer.WriteStatus('L'));
    const RegistryValue status = ReadValue(home + "\\RegStatus", "ZQH1");
    ASSERT_TRUE(status.found);
    // The letter, a space, ten digits of local time and the terminating zero.
    EXPECT_EQ(13u, status.bytes.size());
    EXPECT_EQ("L ", status.bytes.substr(0, 2));
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (home + "\\RegStatus").c_str(), 0, KEY_SET_VALUE, &h) == ERROR_SUCCESS) {
        // Only the test's own value is deleted, since the key may hold the status of other
        // products.
        RegDeleteValueA(h, "ZQH1");
        RegCloseKey(h);
    }
}
