// The 95-family answers: this program runs with Wine reporting Windows 98.
#include "CpuInfo.h"
#include "DeviceRegistry.h"
#include "DeviceTreeFixture.h"
#include "GetSysParameter.h"
#include "KvSysInfo.h"
#include "SysInfoCommands.h"
#include "SysInfoFormulas.h"
#include "TestSupport.h"
#include "Win32ScriptEnvironment.h"
#include "Win32SystemFacts.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Copies the answer out of a local buffer into a string, so the tests can compare by value. The
// buffer length goes along as the limit for what may be written.
std::string Parameter(const char* name)
{
    char answer[200];
    GetSysParameter(name, answer, sizeof answer);
    return answer;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own DeviceTreeFixture
// and none works with an object another test has used.
class Win98Test : public ::testing::Test {
protected:
    DeviceTreeFixture tree;
};

}  // namespace

TEST_F(Win98Test, RunsAsThe95Family)
{
    OSVERSIONINFOA version = {};
    // GetVersionExA reads this size to tell which structure it was given and fails if it is not
    // set.
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExA(&version));
    // Checked before the name, so a wrong Wine setting is reported as such and not as a wrong
    // answer. The assertion ends this test only; the others still run.
    ASSERT_EQ(DWORD(kPlatformWindows), version.dwPlatformId) << "Wine's AppDefaults Version=win98 is not in effect";
    std::string os;
    ASSERT_TRUE(KvSysInfo().GetInfo("OSYS", 0, &os));
    EXPECT_EQ("Windows 98", os);
}

TEST_F(Win98Test, DevicesFromTheDeviceTree)
{
    EXPECT_EQ(DeviceTreeFixture::kSound, Parameter("SNDCARD"));   // the joystick before it is passed over
    EXPECT_EQ(DeviceTreeFixture::kVideo, Parameter("VIDCARD"));   // found under Enum\BIOS
    EXPECT_EQ(DeviceTreeFixture::kVideo, Parameter("VidCard"));
    char answer[64];
    FindDeviceDescription("NET", answer, sizeof answer);
    EXPECT_STREQ("Unknown", answer);
    FindDeviceDescription("MONITOR", answer, sizeof answer);   // listed, but its driver undescribed
    EXPECT_STREQ("Unknown", answer);
    // A limit of 9 leaves room for eight characters and the terminator, so the description is cut
    // after "Formwell".
    FindDeviceDescription("MEDIA", answer, 9);
    EXPECT_STREQ("Formwell", answer);
}

TEST_F(Win98Test, ProcessorFromTheRegistry)
{
    EXPECT_EQ(DeviceTreeFixture::kVendor, Parameter("CPUTYPE"));
    EXPECT_EQ(DeviceTreeFixture::kIdentifier, Parameter("cputypespecific"));
    EXPECT_EQ("1234", Parameter("CPUSPD"));
}

// Without the registry figure the speed has to be measured, and the result depends on the machine.
// The test therefore accepts a wide range; atoi turns an empty or wordy answer into 0, which fails
// the lower limit.
TEST_F(Win98Test, ProcessorSpeedMeasuredWithoutTheFigure)
{
    tree.RemoveSpeedFigure();
    const int mhz = std::atoi(Parameter("CPUSPD").c_str());
    EXPECT_GT(mhz, 100);
    EXPECT_LT(mhz, 20000);
}

// Names that are not recognised, the empty one included, answer "Unknown", whereas a recognised
// modem question without telephony answers with an empty string.
TEST_F(Win98Test, FixedAndMissingAnswers)
{
    const struct {
        const char* name;
        const char* answer;
    } cases[] = {
        {"NETWORK", "Unknown"}, {"VIDCAR", "Unknown"}, {"ANYTHING", "Unknown"}, {"", "Unknown"},
        // No telephony on this system: the modem answers stay empty.
        {"HASMODEM", ""},       {"MODEMSPD", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, Parameter(c.name)) << c.name;
    // Four bytes hold three letters and the terminator, so "Unknown" is shortened to "Unk".
    char small[4];
    GetSysParameter("NETWORK", small, sizeof small);
    EXPECT_STREQ("Unk", small);
}

TEST_F(Win98Test, MemoryByTheMegabyteFormula)
{
    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);
    // Guards against a failed or empty reading, which would otherwise be compared with an equally
    // meaningless answer.
    ASSERT_GT(memory.dwTotalPhys, 16u * 1048576);
    // The expected text comes from the same formula applied to a separate reading, so this checks
    // that the right quantity reaches it. The formula's own numbers are tested elsewhere.
    EXPECT_EQ(MemoryText(static_cast<std::uint32_t>(memory.dwTotalPhys)), Parameter("MEMORY"));
}

// Runs both commands through the interpreter. SYSTEMINFO results are looked up among the record's
// fields, SYSPARAMETER results among its initial values, under the tag that ends each script line.
TEST_F(Win98Test, ScriptLinesFillTheRecord)
{
    Win32ScriptEnvironment env;
    RecordingWizard wizard;
    ScriptInterpreter interpreter(env, "", "EN");
    interpreter.SetWizard(&wizard);
    Win32SystemFacts facts;
    // The commands must be registered and the wizard set before RunScript, since the script's
    // lines need both.
    RegisterSysInfoCommands(interpreter, facts);
    KvTextStream script(
        ">SYSTEMINFO OSYS 0\n>SYSTEMINFO MNRZ 0\n>SYSTEMINFO HDSZ 0\n>SYSTEMINFO CTYP 0\n>SYSTEMINFO WP01 0\n"
        ">SYSPARAMETER SNDCARD SNDC\n>SYSPARAMETER VIDCARD VIDC\n>SYSPARAMETER CPUSPD CSPD\n>END\n");
    interpreter.RunScript(&script);
    FieldList& fields = wizard.record.Fields();
    FieldList& initial = wizard.record.InitialValues();
    EXPECT_EQ("Windows 98", fields.GetValue("OSYS"));
    EXPECT_EQ("1024 x 768", fields.GetValue("MNRZ"));   // the Xvfb screen the tests run on
    // The size depends on the disk of the machine, so only the presence of an answer can be
    // checked.
    EXPECT_NE("", fields.GetValue("HDSZ"));
    EXPECT_EQ("586", fields.GetValue("CTYP"));
    EXPECT_EQ("0", fields.GetValue("WP01"));
    EXPECT_EQ(DeviceTreeFixture::kSound, initial.GetValue("SNDC"));
    EXPECT_EQ(DeviceTreeFixture::kVideo, initial.GetValue("VIDC"));
    EXPECT_EQ("1234", initial.GetValue("CSPD"));
}
