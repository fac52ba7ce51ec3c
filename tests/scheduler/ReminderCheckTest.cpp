// One check of the stored reminders, over an in-memory profile and a clock
// that stands still: which reminder is asked about, and what each answer
// leaves stored.
#include "ReminderCheck.h"
#include "ReminderFixture.h"
#include "ReminderKeeper.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Stores raw reminder records, lets a ReminderCheck work through them at a fixed time and looks at
// what was asked, what was started and what is left in the store. The check does all its work in
// its constructor, so its outcome can be read as soon as it exists. A typical test calls Store,
// sets the answer, calls Run and then reads the records back through Stored_. The profile store
// and the clock are shared by all these steps, so a second Run goes on from what the first one
// left.
constexpr std::int32_t kNow = 1700000000;

// Later and never both make the callback return 0; never is told apart by the record being marked
// void.
enum Answer { kRegister = 1, kLater = 2, kNever = 3 };

class Check : public ::testing::Test {
protected:
    MemoryProfileStore store;
    FixedClock clock{kNow};
    std::vector<std::string> asked;      // product names, in the order asked
    std::vector<std::string> started;    // command lines
    Answer answer = kLater;
    std::string extra;
    bool startFails = false;

    // Joins the records into one block, as the keeper stores them, then resets the write counter
    // so that a test counts only the writes of the check itself.
    void Store(const std::vector<Stored>& records)
    {
        std::string block;
        for (const Stored& s : records)
            block += s.Bytes();
        store.WriteBinary(ReminderKeeper::kSection, ReminderKeeper::kRecordsValue, block);
        store.writes = 0;
    }

    // Due one second ago unless told otherwise, which is the smallest delay that counts as due.
    // The interval of 600 is in seconds.
    static Stored Due(const std::string& code, const std::string& name, std::int32_t due = kNow - 1)
    {
        Stored s;
        s.code = code;
        s.name = name;
        s.made = kNow - 100000;
        s.due = due;
        s.interval = 600;
        s.path = "C:\\Disc\\BRV2.exe";
        return s;
    }

    int Run(bool withCallback = true)
    {
        // Left empty when no callback is wanted, which is a case of its own for the check.
        ReminderCheck::Callback callback;
        if (withCallback)
            callback = [this](ReminderRecord& r, std::string& out) {
                asked.push_back(r.ProductName());
                if (answer == kNever)
                    r.MarkVoid();
                out = answer == kRegister ? extra : std::string();
                return answer == kRegister ? 1 : 0;
            };
        ReminderCheck check(store, clock, callback, [this](const std::string& line) {
            started.push_back(line);
            return !startFails;
        });
        return check.Asked();
    }

    // Reads through a new keeper, so a test sees what reached the store and not what a check held
    // in memory.
    std::vector<ReminderRecord> Stored_()
    {
        ReminderKeeper keeper(store, clock);
        std::vector<ReminderRecord> out;
        for (int i = 0; i < keeper.Count(); ++i)
            out.push_back(keeper.At(i));
        return out;
    }
};
}  // namespace

TEST_F(Check, NothingDueAsksNothingAndWritesNothing)
{
    // A due time equal to the present is not yet due, and 0 means no time is set, although it is
    // less than the present.
    Store({Due("AAAA", "Not yet", kNow), Due("BBBB", "Never set", 0)});
    EXPECT_EQ(0, Run());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(0, store.writes);
}

TEST_F(Check, DueOneSecondAfterItsTime)
{
    Store({Due("AAAA", "Product", kNow)});
    EXPECT_EQ(0, Run());
    clock.now = kNow + 1;
    EXPECT_EQ(1, Run());
}

TEST_F(Check, RegisterNowStartsTheWizardAndRemovesTheProductsReminders)
{
    // The second AAAA record goes together with the first although only the first is asked about.
    // BBBB stays because it is due 50 seconds from now.
    Store({Due("AAAA", "First"), Due("BBBB", "Other", kNow + 50), Due("AAAA", "Second")});
    answer = kRegister;
    EXPECT_EQ(1, Run());
    EXPECT_EQ(std::vector<std::string>{"First"}, asked);
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ("\"C:\\Disc\\BRV2.exe\"/FLAGS=R /language=EN ", started[0]);
    auto left = Stored_();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ("BBBB", left[0].ProductCode());
}

TEST_F(Check, RemindLaterPutsEveryRecordOfTheProductOffByItsInterval)
{
    Stored second = Due("AAAA", "Second");
    second.interval = 1200;
    Store({Due("AAAA", "First"), second});
    answer = kLater;
    EXPECT_EQ(1, Run());
    EXPECT_TRUE(started.empty());
    auto left = Stored_();
    ASSERT_EQ(2u, left.size());
    // The interval counts from the time of the check, not from the old due time, which would give
    // kNow + 599.
    EXPECT_EQ(kNow + 600, left[0].DueTime());
    EXPECT_EQ(kNow + 1200, left[1].DueTime());
    EXPECT_EQ(1, left[0].PutOffCount());
    EXPECT_EQ(1, left[1].PutOffCount());
    // Not due again in the same check, nor at the next start.
    EXPECT_EQ(0, Run());
}

TEST_F(Check, NeverRegisterRemovesThemAndWritesK)
{
    Store({Due("AAAA", "First"), Due("AAAA", "Second"), Due("CCCC", "Kept", 0)});
    answer = kNever;
    EXPECT_EQ(1, Run());
    EXPECT_TRUE(started.empty());
    auto left = Stored_();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ("CCCC", left[0].ProductCode());
    const LocalTime t = clock.ToLocal(kNow);
    char expected[32];
    // Two digits each for year, month, day, hour and minute: 07:04 on day 5 of month 3 in 2009
    // gives "K 0903050704". Going through the clock's own conversion keeps the test independent of
    // the time zone.
    std::snprintf(expected, sizeof expected, "K %02d%02d%02d%02d%02d", t.year % 100, t.month, t.day, t.hour, t.minute);
    EXPECT_EQ(expected, store.Get("RegStatus", "AAAA"));
}

TEST_F(Check, EachDueProductIsAskedOnce)
{
    Store({Due("AAAA", "One"), Due("BBBB", "Two"), Due("AAAA", "One again")});
    answer = kLater;
    EXPECT_EQ(2, Run());
    EXPECT_EQ((std::vector<std::string>{"One", "Two"}), asked);
}

TEST_F(Check, TheDialogsTextComesBeforeTheRecordsLanguage)
{
    Stored french = Due("AAAA", "Produit");
    french.language = "FR";
    french.command = "/PRNM=Deluxe";
    Store({french});
    answer = kRegister;
    extra = " /language=FR";
    Run();
    ASSERT_EQ(1u, started.size());
    // The parts are joined as they stand: "/FLAGS=R ", the dialog's text with its own leading
    // blank, "/language=FR " from the record, then the record's command. This explains the two
    // blanks after R and the missing one before the second /language.
    EXPECT_EQ("\"C:\\Disc\\BRV2.exe\"/FLAGS=R  /language=FR/language=FR /PRNM=Deluxe", started[0]);
}

TEST_F(Check, AWizardThatCannotStartKeepsItsReminder)
{
    Store({Due("AAAA", "Product")});
    answer = kRegister;
    startFails = true;
    Run();
    auto left = Stored_();
    ASSERT_EQ(1u, left.size());
    // A failed start is treated like "later": the record moves on by its interval, and no status
    // is written for the product.
    EXPECT_EQ(kNow + 600, left[0].DueTime());
    EXPECT_EQ("", store.Get("RegStatus", "AAAA"));
}

TEST_F(Check, WithoutACallbackEveryDueReminderStartsTheWizard)
{
    Store({Due("AAAA", "One"), Due("BBBB", "Two")});
    EXPECT_EQ(2, Run(false));
    EXPECT_EQ(2u, started.size());
    EXPECT_TRUE(Stored_().empty());
}

TEST_F(Check, AReminderStoredWhileTheDialogWasOpenIsKept)
{
    Store({Due("AAAA", "One"), Due("BBBB", "Two")});
    answer = kLater;
    // Built directly because the callback has to write to the store while the check is still
    // running, which the one in Run does not do.
    ReminderCheck check(
        store, clock,
        [this](ReminderRecord& r, std::string&) {
            // A wizard started earlier stores a reminder of its own meanwhile.
            if (r.ProductCode() == "BBBB") {
                ReminderKeeper wizard(store, clock);
                wizard.AddReminder("ZZZZ", "Stored meanwhile", "C:\\BRV2.exe", 20160, "EN", "");
            }
            return 0;
        },
        [](const std::string&) { return true; });
    auto left = Stored_();
    // The two records put off come first and the new one last. A check that wrote back only the
    // records it had loaded at the start would lose ZZZZ.
    ASSERT_EQ(3u, left.size());
    EXPECT_EQ("ZZZZ", left[2].ProductCode());
}

TEST_F(Check, AProgramPathThatIsNoFileNameStartsNothing)
{
    Stored bad = Due("AAAA", "Product");
    // The path is placed between quotes on the command line, so a quote inside it would end the
    // program name early. Such a path and an empty one both start nothing, and both records
    // remain.
    bad.path = "C:\\a\" /evil";
    Stored none = Due("BBBB", "Product");
    none.path = "";
    Store({bad, none});
    answer = kRegister;
    Run();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(2u, Stored_().size());
}

TEST_F(Check, TheTestValuesAreHandedBack)
{
    store.WriteString(ReminderKeeper::kSection, ReminderKeeper::kTestValsValue, "0 2");
    // No records are stored, so neither the callback nor the start function is needed.
    ReminderCheck check(store, clock, nullptr, nullptr);
    EXPECT_EQ("0 2", check.TestValues());
}
