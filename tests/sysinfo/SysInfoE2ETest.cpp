// The shipped wizard under Wine: its script's SYSTEMINFO and SYSPARAMETER
// lines put the computer's facts into the record and the data file.
#include "DeviceTreeFixture.h"
#include "RegFile.h"
#include "SysInfoFormulas.h"
#include "UiDriver.h"
#include "WizardHookClient.h"
#include "Win32DataFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using Dump = RecordDump;


std::string Memory()
{
    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);   // this program is 32-bit like the wizard: the same ceiling
    return MemoryText(static_cast<std::uint32_t>(memory.dwTotalPhys));
}

class ShippedWizard : public ::testing::Test {
protected:
    DeviceTreeFixture tree;
    UiDriver ui;
    std::string work, dumpPath, dataFile;
    HWND wizard = nullptr;

    void SetUp() override
    {
        work = UiDriver::ArtifactDirectory(std::string("sysinfo-") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dumpPath = work + "record.txt";
        DeleteFileA(dumpPath.c_str());
        DeleteFileA((work + "testEN.dat").c_str());   // the built-in script
        dataFile = Win32DataFile::InWindowsDirectory(RegFile::kFileName);
        DeleteFileA(dataFile.c_str());
        SetEnvironmentVariableA("FW_RECORD_DUMP", dumpPath.c_str());
    }
    void TearDown() override
    {
        ui.Terminate();
        ClearStoredStatus("BRV2");
    }

    // Starts a copy of the wizard's test build (the shipped program with the
    // record dump) under a name of its own, so Wine's version for it reaches
    // no other test's program.
    void Start(const std::string& name, const char* version)
    {
        const std::string program = work + name;
        ASSERT_TRUE(CopyFileA((UiDriver::ProgramDirectory() + "test\\BRV2.exe").c_str(), program.c_str(), FALSE));
        ASSERT_TRUE(SetWineVersion(name, version));
        ASSERT_TRUE(ui.Start(program, "", work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        ASSERT_TRUE(ui.Settle());
    }

    Dump Record() { return DumpRecord(wizard, dumpPath); }

    HWND Shown(const char* tag)
    {
        for (HWND w : ui.Children(wizard))
            if (ui.TagOf(w) == tag && ui.IsVisible(w))
                return w;
        return nullptr;
    }

    // Leaves the first page, so its fields become initial values, then
    // ends the wizard through the cancel dialog's "never" answer; the
    // data file is written as the wizard ends.
    void LeaveFirstPageAndEnd()
    {
        ASSERT_TRUE(ui.SelectCombo(Shown("-RMT"), 1)) << ui.LastError();
        ASSERT_TRUE(ui.Click(Shown("-NEX"))) << ui.LastError();
        ui.Settle();
        ASSERT_TRUE(ui.Click(Shown("-CAN"))) << ui.LastError();
        HWND ask = nullptr;
        ui.WaitUntil([&] {
            for (HWND w : ui.TopWindows())
                if (w != wizard && ui.FindById(w, 3))
                    ask = w;
            return ask != nullptr;
        });
        ASSERT_NE(nullptr, ask);
        ASSERT_TRUE(ui.Click(ui.FindById(ask, 3)));
        ASSERT_EQ(0u, ui.WaitForExit().value_or(99));
    }
};

// The 95 family reports at most 2 GB of a drive through the geometry the
// wizard reads, as Wine does in that mode.
std::string NinetyFiveFamilyBand(const std::string& directory)
{
    ULARGE_INTEGER available, total, free;
    if (!GetDiskFreeSpaceExA(directory.c_str(), &available, &total, &free))
        return "unreadable";
    const std::uint64_t kb = total.QuadPart / 1024;
    return DriveSizeBand(kb >= 2 * 1024 * 1024 ? 2097120 : kb);
}

}  // namespace

TEST_F(ShippedWizard, AsWindows98TheRecordCarriesTheComputersFacts)
{
    Start("BRV2W98.exe", "win98");
    Dump d = Record();
    std::map<std::string, std::string>& fields = d["fields"];
    std::map<std::string, std::string>& initial = d["initial"];
    EXPECT_EQ("1024 x 768", fields["MNRZ"]);   // the Xvfb screen
    EXPECT_EQ("Windows 98", fields["OSYS"]);
    EXPECT_EQ(NinetyFiveFamilyBand(work), fields["HDSZ"]);
    EXPECT_EQ("586", fields["CTYP"]);
    EXPECT_EQ(DeviceTreeFixture::kSound, initial["SNDC"]);   // a joystick listed before it is passed over
    EXPECT_EQ(DeviceTreeFixture::kVideo, initial["VIDC"]);
    EXPECT_EQ(DeviceTreeFixture::kVendor, initial["CPUV"]);
    EXPECT_EQ(Memory(), initial["MEMR"]);
    EXPECT_EQ("1234", initial["CSPD"]);                      // the system's own "~MHz"
    EXPECT_EQ("No", initial["HMDM"]);   // Wine's telephony starts and reports no line device
    EXPECT_EQ("", initial["MDSP"]);     // so there is no line 0 to ask for its speed

    LeaveFirstPageAndEnd();
    RegFile file(std::make_unique<Win32DataFile>(dataFile));
    ASSERT_EQ(RegFile::LoadResult::Read, file.Load());
    const FieldList& kept = *file.GetSharedFields();
    EXPECT_EQ("Windows 98", kept.GetValue("OSYS"));
    EXPECT_EQ("1024 x 768", kept.GetValue("MNRZ"));
    EXPECT_EQ(NinetyFiveFamilyBand(work), kept.GetValue("HDSZ"));
    EXPECT_EQ("586", kept.GetValue("CTYP"));
    EXPECT_EQ(DeviceTreeFixture::kSound, kept.GetValue("SNDC"));
    EXPECT_EQ(DeviceTreeFixture::kVideo, kept.GetValue("VIDC"));
    EXPECT_EQ(Memory(), kept.GetValue("MEMR"));
    EXPECT_EQ("1234", kept.GetValue("CSPD"));
}

TEST_F(ShippedWizard, AsNtTheParametersAreEmpty)
{
    Start("BRV2NT.exe", "win7");
    Dump d = Record();
    EXPECT_EQ("Windows NT", d["fields"]["OSYS"]);
    EXPECT_EQ("1024 x 768", d["fields"]["MNRZ"]);
    for (const char* tag : {"CPUV", "CSPD", "MEMR", "VIDC", "SNDC", "HMDM", "MDSP"}) {
        ASSERT_EQ(1u, d["initial"].count(tag)) << tag;
        EXPECT_EQ("", d["initial"][tag]) << tag;
    }
}
