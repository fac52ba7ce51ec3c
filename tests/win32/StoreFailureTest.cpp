// What the wizard does when the registry or the data file refuses what it
// stores: it tells the user and stays open.
#include "ElementCommands.h"
#include "ElementTestSupport.h"
#include "RegStatusWriter.h"
#include "RegWind.h"
#include "ReminderKeeper.h"
#include "StringTableMgr.h"
#include "WizardCommandCodes.h"

#include <gtest/gtest.h>

namespace {
// Register goes by the web method, which sends nothing and says nothing.
const char kScript[] = ">WIND T 0 0 300 300 0 Registration\n>SETHEADER PROD TST1\n>SETHEADER PRNM Test Product\n"
                       ">SETFIELD ;MTH ;WEB\n"
                       ">PAGE -P00 0 0 300 300 1 _\n>EDIT NAME 10 10 100 20 _\n>END\n";

// A registry that takes the status but not the reminder records.
class RefusingProfile : public MemoryProfileStore {
public:
    bool WriteBinary(const std::string&, const std::string&, const std::string&) override { return false; }
};

bool QuitRequested()
{
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}
}  // namespace

TEST(StoreFailure, AReminderTheRegistryRefusesKeepsTheWizardOpen)
{
    Win32ScriptEnvironment env;
    ScriptInterpreter interpreter{env, "", "EN"};
    TestServices system;
    RefusingProfile profile;
    WizardServices services{profile, system.clock, system.dataFile};
    WizardBuild build{services};
    RegisterWizardCommands(interpreter, build);
    RegisterElementCommands(interpreter, build);
    KvTextStream script(kScript);
    interpreter.RunScript(&script);
    ASSERT_NE(nullptr, build.current);
    RegWind& w = *build.current;

    {
        BoxWatcher watcher;
        w.OnEvent(nullptr, kCmdRemindLater, 0);
        const auto& boxes = watcher.boxes;
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(0u, boxes[0].text.find("The reminder could not be stored")) << boxes[0].text;
        EXPECT_EQ("Registration", boxes[0].caption);
    }
    EXPECT_FALSE(QuitRequested());   // the wizard stays open
    EXPECT_TRUE(IsWindow(w.Handle()));
    EXPECT_EQ("", profile.Get(RegStatusWriter::kSection, "TST1"));   // no "L" without a reminder

    // A script gives the message in the user's language.
    KvTextStream table(">STRINGTABLE RGWN ENGL\n20 Die Erinnerung konnte nicht gespeichert werden.\n>END\n");
    interpreter.RunScript(&table);
    {
        BoxWatcher watcher;
        w.OnEvent(nullptr, kCmdRemindLater, 0);
        const auto& boxes = watcher.boxes;
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(" Die Erinnerung konnte nicht gespeichert werden.", boxes[0].text);
    }
    EXPECT_FALSE(QuitRequested());
    build.wizard.reset();
    StringTableMgr::Instance().DeleteAll();
}

TEST(StoreFailure, AStoredReminderEndsTheWizardWithoutAMessage)
{
    Wizard z(kScript);
    BoxWatcher watcher;
    z.w().OnEvent(nullptr, kCmdRemindLater, 0);
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(watcher.boxes.empty());
    EXPECT_EQ('L', z.system.profile.Get(RegStatusWriter::kSection, "TST1")[0]);
}

TEST(StoreFailure, AnswersTheDataFileRefusesAreReportedAfterAnAttempt)
{
    Wizard z(kScript);
    z.system.disk.failReplace = true;
    {
        BoxWatcher watcher;
        z.w().OnEvent(nullptr, kCmdRegister, 0);
        const auto& boxes = watcher.boxes;
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(0u, boxes[0].text.find("Your answers could not be saved")) << boxes[0].text;
    }
    EXPECT_FALSE(QuitRequested());

    // Written, or left alone by rule (read-only), nothing is said.
    z.system.disk.failReplace = false;
    for (bool readOnly : {false, true}) {
        z.system.disk.readOnly = readOnly;
        BoxWatcher watcher;
        z.w().OnEvent(nullptr, kCmdRegister, 0);
        EXPECT_TRUE(watcher.boxes.empty()) << readOnly;
    }
}
