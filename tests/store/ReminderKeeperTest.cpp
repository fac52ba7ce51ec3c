// Reminder records and the keeper against hand-built stored blocks, through
// an in-memory profile and a clock that stands still.
#include "RegStatusWriter.h"
#include "ReminderKeeper.h"
#include "ReminderFixture.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {
constexpr std::int32_t kNow = 1706713800;  // 2024-01-31 15:10 UTC, 16:10 on the test clock
// In minutes: 14 * 24 * 60 = 20160. Records hold seconds, hence the factor 60 wherever this is
// compared with an interval or a due time.
constexpr long kTwoWeeks = 20160;
const char kPath[] = "C:\\Program Files\\Formwell\\BRV2.EXE";

// The record the keeper makes for BRV2 at kNow, two weeks ahead.
Stored Sample()
{
    Stored s;
    s.code = "BRV2";
    s.name = "Formwell Demo";
    s.made = kNow;
    s.due = kNow + kTwoWeeks * 60;
    s.interval = kTwoWeeks * 60;
    // Local time on the test clock, 14 days after 2024-01-31 16:10. The twelve digits fill the
    // field, leaving no room for a terminator.
    s.dueText = "202402141610";
    s.path = kPath;
    return s;
}

// Keepers refer to this store and clock, and a changed keeper saves when it is destroyed. Declare
// the fixture before them so that it outlives them.
struct Fixture {
    MemoryProfileStore store;
    FixedClock clock{kNow};

    // The flag marks a binary value; TestVals below is a text value. Putting the entry straight
    // into the map leaves the store's write counter at 0, which the test of saving on destruction
    // relies on.
    void Store(const std::string& block) { store.values[{"RegReminders", "SchedulesV2"}] = {true, block}; }
    void TestVals(const std::string& text) { store.values[{"RegReminders", "TestVals"}] = {false, text}; }
    std::string Block() const { return store.Get("RegReminders", "SchedulesV2"); }
};

// Gives four characters for the numbers used here, such as P007, so the code fills its field
// without blanks.
std::string Code(int i)
{
    char code[8];
    std::snprintf(code, sizeof code, "P%03d", i);
    return code;
}
}  // namespace

TEST(ReminderKeeper, AddReminderStoresTheRecordByteForByte)
{
    Fixture f;
    {
        ReminderKeeper keeper(f.store, f.clock);
        ASSERT_TRUE(keeper.AddReminder("BRV2", "Formwell Demo", kPath, kTwoWeeks, "EN", ""));
        // AddReminder has already saved, so nothing is left for the destructor to write.
        EXPECT_FALSE(keeper.Dirty());
    }
    EXPECT_EQ(Sample().Bytes(), f.Block());

    // Texts are cut to their fields: no terminator when they fill them.
    Fixture g;
    // The expected record holds what is left of longer inputs: six characters of code become 4, 40
    // of name 32, 200 of path 128, five of language 4 and 300 of command 128. A text that ran over
    // its field would spoil the bytes of the next one.
    Stored full = Sample();
    full.code = "LONG";
    full.name = std::string(32, 'N');
    full.path = std::string(128, 'p');
    full.language = "ESMX";
    full.command = std::string(128, 'c');
    {
        ReminderKeeper keeper(g.store, g.clock);
        keeper.AddReminder("LONGER", std::string(40, 'N'), std::string(200, 'p'), kTwoWeeks, "ESMXX",
                           std::string(300, 'c'));
    }
    EXPECT_EQ(full.Bytes(), g.Block());
}

TEST(ReminderKeeper, AShortProductCodeIsFilledWithBlanks)
{
    Fixture f;
    ReminderKeeper keeper(f.store, f.clock);
    keeper.AddReminder("AB", "", "", 10, "", "");
    ASSERT_EQ(1, keeper.Count());
    EXPECT_EQ("AB  ", keeper.At(0).ProductCode());
    // A code to match is treated like a stored one: "AB" fits the padded "AB  ", while "ABC"
    // differs in the third place and is not taken as a longer form of it.
    EXPECT_TRUE(keeper.At(0).MatchesProduct("AB"));
    EXPECT_FALSE(keeper.At(0).MatchesProduct("ABC"));
    // An empty language passed by the caller stays empty; the default EN does not replace it.
    EXPECT_EQ("", keeper.At(0).Language());
}

TEST(ReminderKeeper, OlderRecordsComeBackInTheFullForm)
{
    struct Case {
        const char* name;
        std::string olderLanguage;  // the two bytes where the language begins
        const char* language;
    };
    const Case cases[] = {{"nothing there", std::string(2, '\0'), "EN"}, {"two letters", "DE", "DE"}};
    for (const Case& c : cases) {
        Fixture f;
        Stored older = Sample();
        older.code = "OLD1";
        // The command starts at offset 222, so cutting the record to 220 bytes loses it.
        older.command = "ignored";  // beyond the older form
        std::string olderBytes = older.OlderBytes();
        // Offset 218 holds the last two bytes of the older form. Zeros there must lead to EN,
        // letters are taken as the language.
        olderBytes.replace(218, 2, c.olderLanguage);
        // A full record follows directly, so it is found only if the walk moves on by the older
        // record's own 220 bytes and not by 352.
        Stored current = Sample();
        f.Store(olderBytes + current.Bytes());

        ReminderKeeper keeper(f.store, f.clock);
        ASSERT_EQ(2, keeper.Count()) << c.name;
        const ReminderRecord& r = keeper.At(0);
        EXPECT_EQ(352u, r.Size()) << c.name;
        EXPECT_EQ(c.language, r.Language()) << c.name;
        EXPECT_EQ("", r.CommandText()) << c.name;
        EXPECT_EQ(kPath, r.ProgramPath()) << c.name;

        ASSERT_TRUE(keeper.Save());
        // After saving, the older record has grown to 352 bytes, with the language filled in and
        // an empty command; its other fields are unchanged.
        Stored expected = older;
        expected.language = c.language;
        expected.command = "";
        EXPECT_EQ(expected.Bytes() + current.Bytes(), f.Block()) << c.name;
    }
}

TEST(ReminderKeeper, DamagedDataStopsTheWalk)
{
    const std::string good = Sample().Bytes();
    Stored other = Sample();
    other.code = "LOST";
    const std::string after = other.Bytes();
    // Changes just the size, lowest byte first, and leaves the rest of a good record in place, so
    // the size alone decides the result.
    auto withSize = [](std::uint32_t size) {
        std::string r = Sample().Bytes();
        for (int i = 0; i < 4; ++i)
            r[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        return r;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int count;
        ReminderKeeper::LoadResult result;
    };
    // Size and magic take 8 bytes, so sizes 0 and 7 can't hold a record head; 353 is one byte more
    // than is left. Size 12 is neither of the two known forms, but its magic begins with RM and it
    // fits, so it counts as a record and the walk goes on: good, odd, LOST make 3.
    const Case cases[] = {
        {"size 0", withSize(0) + after, 1, ReminderKeeper::LoadResult::Damaged},
        {"size 7", withSize(7) + after, 1, ReminderKeeper::LoadResult::Damaged},
        {"past the end", withSize(353), 1, ReminderKeeper::LoadResult::Damaged},
        {"cut short", good.substr(0, 200), 1, ReminderKeeper::LoadResult::Damaged},
        {"no record head", good.substr(0, 5), 1, ReminderKeeper::LoadResult::Damaged},
        {"magic not RM", ByteWriter().U32(352).Text("XMD2").bytes + after.substr(8), 1, ReminderKeeper::LoadResult::Damaged},
        {"an odd size keeps the defaults", ByteWriter().U32(12).Text("RMxx").U32(0).bytes + after, 3,
         ReminderKeeper::LoadResult::Read},
    };
    for (const Case& c : cases) {
        Fixture f;
        ReminderKeeper keeper(f.store, f.clock);
        // A good record stands in front of each case, so the count shows that what came before the
        // damage is kept.
        ExactBuffer data(good + c.bytes);
        EXPECT_EQ(c.result, keeper.LoadRecords(data.data.get(), data.size)) << c.name;
        ASSERT_EQ(c.count, keeper.Count()) << c.name;
        EXPECT_EQ("BRV2", keeper.At(0).ProductCode()) << c.name;
        // Nothing is copied from the record of odd size: its code is blank and its magic is RMD2,
        // not the RMxx from the data.
        if (c.count == 3) {
            EXPECT_EQ("    ", keeper.At(1).ProductCode());
            EXPECT_EQ("RMD2", keeper.At(1).Magic());
            EXPECT_EQ("LOST", keeper.At(2).ProductCode());
        }
    }
}

TEST(ReminderKeeper, AnAbsentOrEmptyValueHoldsNoReminders)
{
    Fixture f;
    ReminderKeeper absent(f.store, f.clock);
    EXPECT_EQ(0, absent.Count());
    EXPECT_EQ(nullptr, absent.Next());
    f.Store("");
    ReminderKeeper empty(f.store, f.clock);
    EXPECT_EQ(ReminderKeeper::LoadResult::Read, empty.Load());
    EXPECT_EQ(0, empty.Count());
    // Saving without reminders writes an empty binary value; it does not remove the entry.
    ASSERT_TRUE(empty.Save());
    EXPECT_TRUE(f.store.values.at({"RegReminders", "SchedulesV2"}).binary);
    EXPECT_EQ("", f.Block());
}

TEST(ReminderKeeper, NoMoreThanTwentyRecordsAreHeld)
{
    Fixture f;
    std::string block;
    // Three records more than the table holds. Reading keeps the first twenty, so the next save
    // removes P020 to P022 from the store.
    for (int i = 0; i < 23; ++i) {
        Stored s = Sample();
        s.code = Code(i);
        block += s.Bytes();
    }
    f.Store(block);
    ReminderKeeper keeper(f.store, f.clock);
    ASSERT_EQ(20, keeper.Count());
    EXPECT_EQ(Code(19), keeper.At(19).ProductCode());
    ASSERT_TRUE(keeper.Save());
    EXPECT_EQ(block.substr(0, 20 * 352), f.Block());
}

TEST(ReminderKeeper, PutReplacesTheSameProductAndName)
{
    struct Case {
        const char* code;
        const char* name;
        int count;
    };
    // Code and name must both be equal, and the name is compared with regard to case: "formwell
    // demo" becomes a second record.
    const Case cases[] = {
        {"BRV2", "Formwell Demo", 1},
        {"BRV2", "formwell demo", 2},
        {"BRV2", "Formwell Demo 2", 2},
        {"BRV3", "Formwell Demo", 2},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Store(Sample().Bytes());
        ReminderKeeper keeper(f.store, f.clock);
        keeper.AddReminder(c.code, c.name, "C:\\new.exe", 30, "FR", "");
        ASSERT_EQ(c.count, keeper.Count()) << c.name;
        // The last record is the new one in either case: at index 0 when it replaced the old one,
        // at index 1 when it was appended.
        const ReminderRecord& added = keeper.At(c.count - 1);
        EXPECT_EQ(c.name, added.ProductName());
        EXPECT_EQ("C:\\new.exe", added.ProgramPath());
        EXPECT_EQ(1800, added.Interval());
        EXPECT_EQ(static_cast<int>(c.count) * 352, static_cast<int>(f.Block().size()));
    }
}

TEST(ReminderKeeper, AFullTableGivesUpTheEarliestReminder)
{
    Fixture f;
    std::string block;
    for (int i = 0; i < 20; ++i) {
        Stored s = Sample();
        s.code = Code(i);
        // All records share the same due time, so the time they were made must decide. P007 is the
        // oldest by far; the others lie between 1000 and 981 seconds before now.
        s.made = i == 7 ? kNow - 90000 : kNow - 1000 + i;
        block += s.Bytes();
    }
    f.Store(block);
    ReminderKeeper keeper(f.store, f.clock);
    ASSERT_TRUE(keeper.AddReminder("NEW1", "New", kPath, kTwoWeeks, "EN", ""));
    ASSERT_EQ(20, keeper.Count());
    EXPECT_EQ(Code(6), keeper.At(6).ProductCode());
    // With P007 gone, the records behind it move up by one and the new one takes the freed last
    // place.
    EXPECT_EQ(Code(8), keeper.At(7).ProductCode());
    EXPECT_EQ("NEW1", keeper.At(19).ProductCode());
    EXPECT_EQ(20u * 352, f.Block().size());

    // A reminder that replaces one of the same name needs no room.
    ASSERT_TRUE(keeper.AddReminder(Code(0), "Formwell Demo", kPath, 5, "EN", ""));
    EXPECT_EQ(Code(0), keeper.At(0).ProductCode());
    EXPECT_EQ(300, keeper.At(0).Interval());
}

TEST(ReminderKeeper, TestValsCanShortenTheDelay)
{
    struct Case {
        const char* testVals;
        long minutes;
    };
    // The third number is the delay in minutes, and it counts only when it is above zero. Fewer
    // than three numbers, a zero, a negative or letters leave the caller's two weeks in force. The
    // first two numbers have no effect here, and extra blanks do no harm.
    const Case cases[] = {
        {"0 0 5", 5}, {"1 2", kTwoWeeks}, {"1", kTwoWeeks}, {"0 0 0", kTwoWeeks},
        {"0 0 -4", kTwoWeeks}, {"a b c", kTwoWeeks}, {"  3   4 1500", 1500},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.TestVals(c.testVals);
        ReminderKeeper keeper(f.store, f.clock);
        EXPECT_EQ(c.testVals, keeper.GetTestVals());
        keeper.AddReminder("BRV2", "Formwell Demo", kPath, kTwoWeeks, "EN", "");
        ASSERT_EQ(1, keeper.Count());
        EXPECT_EQ(c.minutes * 60, keeper.At(0).Interval()) << c.testVals;
        EXPECT_EQ(kNow + c.minutes * 60, keeper.At(0).DueTime()) << c.testVals;
    }
}

TEST(ReminderKeeper, RescheduleMovesTheDueTimeFromNow)
{
    ReminderRecord r(kNow);
    FixedClock clock(kNow);
    // Without a due time the text is eleven zeros and a terminator, not twelve digits.
    EXPECT_EQ("00000000000", r.DueText().substr(0, 11));
    EXPECT_EQ('\0', r.DueText()[11]);
    // A due time of 0 means none is set. Compared as a plain time it would long be over, and every
    // new record would be due at once.
    EXPECT_FALSE(r.IsDue(kNow + 100000));

    r.SetInterval(600);
    clock.now = kNow + 86400;
    // Zero minutes keeps the interval already set. The new due time is counted from the clock, now
    // a day later: 16:10 plus 600 seconds gives 16:20 on February 1.
    r.Reschedule(0, clock);
    EXPECT_EQ(600, r.Interval());
    EXPECT_EQ(kNow + 86400 + 600, r.DueTime());
    EXPECT_EQ(1, r.PutOffCount());
    EXPECT_EQ("202402011620", r.DueText());

    // A delay above zero replaces the interval: 30 * 60 = 1800. It counts from now again and is
    // not added to the earlier due time, so the text says 16:40, not 16:50.
    r.Reschedule(30, clock);
    EXPECT_EQ(1800, r.Interval());
    EXPECT_EQ(kNow + 86400 + 1800, r.DueTime());
    EXPECT_EQ(2, r.PutOffCount());
    EXPECT_EQ("202402011640", r.DueText());
}

TEST(ReminderKeeper, DueOnlyAfterTheDueTime)
{
    ReminderRecord r(kNow);
    FixedClock clock(kNow);
    r.SetDueTime(kNow, clock);
    struct Case {
        std::int32_t now;
        bool due;
    };
    // The due second itself is not yet due; the comparison is strict.
    const Case cases[] = {{kNow - 1, false}, {kNow, false}, {kNow + 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.due, r.IsDue(c.now)) << c.now - kNow;
}

TEST(ReminderKeeper, VoidedProductsAreSkippedAndNeverStored)
{
    Fixture f;
    std::string block;
    const char* codes[] = {"AAAA", "BRV2", "CCCC", "BRV2", "DDDD"};
    for (const char* code : codes) {
        Stored s = Sample();
        s.code = code;
        block += s.Bytes();
    }
    f.Store(block);
    {
        ReminderKeeper keeper(f.store, f.clock);
        ReminderRecord* first = keeper.Next();
        ASSERT_NE(nullptr, first);
        EXPECT_EQ("AAAA", first->ProductCode());
        // Voids both BRV2 records while the cursor stands behind AAAA, so Next has to step over
        // one in the middle and one between the last two.
        keeper.VoidProduct("BRV2");
        EXPECT_TRUE(keeper.Dirty());
        std::string seen;
        while (ReminderRecord* r = keeper.Next())
            seen += r->ProductCode();
        EXPECT_EQ("CCCCDDDD", seen);
        EXPECT_EQ(5, keeper.Count());  // only in memory until saved
    }
    // The first keeper was destroyed at the end of its block and saved without the voided records;
    // this one reads the result.
    ReminderKeeper reloaded(f.store, f.clock);
    std::string stored;
    for (int i = 0; i < reloaded.Count(); ++i)
        stored += reloaded.At(i).ProductCode();
    EXPECT_EQ("AAAACCCCDDDD", stored);
}

TEST(ReminderKeeper, PurgingKeepsTheCursorsPlace)
{
    Fixture f;
    ReminderKeeper keeper(f.store, f.clock);
    for (const char* code : {"AAAA", "BRV2", "CCCC", "DDDD"})
        keeper.AddReminder(code, "", "", 10, "EN", "");
    keeper.Next();
    keeper.Next();  // BRV2
    // AAAA lies before the cursor. Once it is purged, CCCC moves from index 2 to 1, and a cursor
    // left at 2 would skip it and return DDDD.
    keeper.VoidProduct("AAAA");
    keeper.PurgeVoid();
    ASSERT_EQ(3, keeper.Count());
    ReminderRecord* next = keeper.Next();
    ASSERT_NE(nullptr, next);
    EXPECT_EQ("CCCC", next->ProductCode());
}

TEST(ReminderKeeper, RescheduleProductPutsOffEveryRecordOfIt)
{
    Fixture f;
    Stored a = Sample();
    a.interval = 600;
    // Same code but another name, so both are records of BRV2, each with its own interval.
    Stored b = a;
    b.name = "Another edition";
    b.interval = 1200;
    Stored c = a;
    c.code = "OTHR";
    f.Store(a.Bytes() + b.Bytes() + c.Bytes());
    f.clock.now = kNow + 5000;
    {
        ReminderKeeper keeper(f.store, f.clock);
        // With 0 minutes each record keeps its own interval, so the two due times differ by 600
        // seconds; the OTHR record is not touched.
        keeper.RescheduleProduct("BRV2", 0);
    }
    ReminderKeeper reloaded(f.store, f.clock);
    ASSERT_EQ(3, reloaded.Count());
    EXPECT_EQ(kNow + 5000 + 600, reloaded.At(0).DueTime());
    EXPECT_EQ(kNow + 5000 + 1200, reloaded.At(1).DueTime());
    EXPECT_EQ(1, reloaded.At(1).PutOffCount());
    EXPECT_EQ(c.due, reloaded.At(2).DueTime());
    EXPECT_EQ(0, reloaded.At(2).PutOffCount());
}

TEST(ReminderKeeper, OnlyChangesAreSavedOnDestruction)
{
    Fixture f;
    f.Store(Sample().Bytes());
    { ReminderKeeper untouched(f.store, f.clock); }
    // Loading alone must not count as a change, or each keeper that just looks would write the
    // block back.
    EXPECT_EQ(0, f.store.writes);
    { ReminderKeeper changed(f.store, f.clock); changed.VoidProduct("BRV2"); }
    EXPECT_EQ(1, f.store.writes);
    EXPECT_EQ("", f.Block());
}

TEST(ReminderKeeper, AddingReloadsSoNeitherKeepersReminderIsLost)
{
    Fixture f;
    // Both keepers load while the store is empty. If AddReminder saved its own list without
    // reading the store again, the second call would wipe out OTH1 and the third BRV2.
    ReminderKeeper wizard(f.store, f.clock);
    ReminderKeeper other(f.store, f.clock);
    ASSERT_TRUE(other.AddReminder("OTH1", "Other", kPath, 10, "EN", ""));
    ASSERT_TRUE(wizard.AddReminder("BRV2", "Formwell Demo", kPath, kTwoWeeks, "EN", ""));
    ASSERT_TRUE(other.AddReminder("OTH2", "Other 2", kPath, 10, "EN", ""));

    ReminderKeeper reader(f.store, f.clock);
    ASSERT_EQ(3, reader.Count());
    EXPECT_EQ("OTH1", reader.At(0).ProductCode());
    EXPECT_EQ("BRV2", reader.At(1).ProductCode());
    EXPECT_EQ("OTH2", reader.At(2).ProductCode());
}

TEST(ReminderKeeper, TestValsAreReadAsUpToThreeNumbers)
{
    struct Case {
        const char* text;
        int count;
        long values[3];
    };
    // Reading stops at the first part that is no number, so "7 x 9" gives 1 and the 9 is not
    // reached. A single number with nothing after it, "12", gives 0, and a fourth number is
    // ignored.
    const Case cases[] = {
        {"5 3", 2, {5, 3, 0}}, {"0 0 5", 3, {0, 0, 5}}, {"12", 0, {0, 0, 0}},
        {"7 x 9", 1, {7, 0, 0}}, {"1 2 3 4", 3, {1, 2, 3}}, {"", 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        long values[3] = {0, 0, 0};
        EXPECT_EQ(c.count, ReminderKeeper::ReadTestVals(c.text, values, 3)) << c.text;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.values[i], values[i]) << c.text << " #" << i;
    }
}

TEST(RegStatusWriter, WritesTheLetterAndTheLocalTime)
{
    Fixture f;
    RegStatusWriter writer(f.store, f.clock, "BRV2");
    ASSERT_TRUE(writer.WriteStatus('N'));
    // A letter, a blank and ten digits: the year has two places, and the time is the local 16:10,
    // not 15:10 UTC.
    EXPECT_EQ("N 2401311610", f.store.Get("RegStatus", "BRV2"));
    EXPECT_FALSE(f.store.values.at({"RegStatus", "BRV2"}).binary);
    // The test clock is an hour ahead of UTC, so this moment falls into the next year: 00:59 on
    // 2000-01-01, written as 0001010059 with the seconds dropped.
    ASSERT_TRUE(writer.WriteStatus('L', 946684799));  // 1999-12-31 23:59:59 UTC
    EXPECT_EQ("L 0001010059", f.store.Get("RegStatus", "BRV2"));

    // The code is cut to four characters, so this writer overwrites the value of BRV2.
    RegStatusWriter longCode(f.store, f.clock, "BRV2X");
    longCode.WriteStatus('K');
    EXPECT_EQ("K 2401311610", f.store.Get("RegStatus", "BRV2"));
}
