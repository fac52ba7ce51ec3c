// The launcher's Win32 system access against Wine's real profile functions,
// registry and files.
#include "DiscFiles.h"
#include "Win32LauncherSystem.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {
// Lies under HKEY_LOCAL_MACHINE, so the tests need write access there. SetUp and TearDown delete
// it, so nothing else should be kept under it.
const char kKey[] = "Software\\FormwellTest\\LauncherSystem";

// Gives each test a fresh start with neither the ini file nor the registry key. Cleaning also
// happens in SetUp because a run that was broken off may have left them behind; deleting something
// absent merely fails, and that result is ignored.
struct Win32LauncherSystemTest : ::testing::Test {
    Win32LauncherSystem system;
    std::string folder = std::string(FW_LAUNCHER_WORK) + "\\system";
    std::string ini = folder + "\\probe.ini";

    void SetUp() override
    {
        MakeFolders(folder);
        DeleteFileA(ini.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    }
    void TearDown() override
    {
        DeleteFileA(ini.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    }
    void Write(const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the profile functions read it. Binary mode keeps "\r\n" from becoming "\r\r\n".
        std::ofstream(ini, std::ios::binary) << text;
    }
};
}  // namespace

TEST_F(Win32LauncherSystemTest, ProfileValuesAreCutToTheirBuffer)
{
    Write("[Configs]\r\nwindowtitle=" + std::string(100, 'w') + "\r\npair=10,20\r\n");
    // The size includes the closing zero, so 62 leaves room for 61 of the 100 characters. A
    // missing key, section or file each gives the default instead.
    EXPECT_EQ(std::string(61, 'w'), system.ReadProfileValue(ini, "Configs", "windowtitle", "0", 62));
    EXPECT_EQ("10,20", system.ReadProfileValue(ini, "Configs", "pair", "0", 10));
    EXPECT_EQ("10,2", system.ReadProfileValue(ini, "Configs", "pair", "0", 5));
    EXPECT_EQ("0", system.ReadProfileValue(ini, "Configs", "missing", "0", 10));
    EXPECT_EQ("0", system.ReadProfileValue(ini, "Nothing", "pair", "0", 10));
    EXPECT_EQ("0", system.ReadProfileValue(folder + "\\none.ini", "Configs", "pair", "0", 10));
}

TEST_F(Win32LauncherSystemTest, StateIsWrittenIntoANewFile)
{
    // SetUp removed the file, so its existence on the next line is due to this call.
    system.EnsureFile(ini);
    EXPECT_TRUE(system.FileExists(ini));
    system.WriteProfileValue(ini, "notes.exe", "doneeula", "1");
    EXPECT_EQ("1", system.ReadProfileValue(ini, "notes.exe", "doneeula", "0", 50));
    system.EnsureFile(ini);  // an existing file stays as it is
    EXPECT_EQ("1", system.ReadProfileValue(ini, "notes.exe", "doneeula", "0", 50));
}

TEST_F(Win32LauncherSystemTest, RegistryValuesAreReadAndMissingKeysCreated)
{
    // Reading from an absent key gives an empty string and also creates the key. RegOpenKeyExA
    // never creates one, so its success below proves that.
    EXPECT_EQ("", system.ReadRegistryString(kKey, "Folder"));
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key));  // created
    const std::string folderValue = "C:\\Program Files\\Notes";
    // The byte count of a REG_SZ value includes the closing zero, hence the + 1.
    RegSetValueExA(key, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folderValue.c_str()),
                   static_cast<DWORD>(folderValue.size() + 1));
    // With its zero this takes 301 bytes; a value that is too long comes back empty, not
    // shortened.
    const std::string longValue(300, 'x');
    RegSetValueExA(key, "Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(longValue.c_str()),
                   static_cast<DWORD>(longValue.size() + 1));
    RegCloseKey(key);
    EXPECT_EQ(folderValue, system.ReadRegistryString(kKey, "Folder"));
    EXPECT_EQ("", system.ReadRegistryString(kKey, "Long"));  // more than 255 bytes
    EXPECT_EQ("", system.ReadRegistryString(kKey, "Missing"));
}

TEST_F(Win32LauncherSystemTest, FilesAndPaths)
{
    Write("bytes\0here");
    std::string bytes;
    EXPECT_TRUE(system.ReadWholeFile(ini, &bytes));
    EXPECT_EQ("bytes", bytes);
    EXPECT_FALSE(system.ReadWholeFile(folder + "\\none", &bytes));
    EXPECT_FALSE(system.FileExists(folder + "\\none"));
    EXPECT_FALSE(system.FileExists(folder));  // a folder cannot be read as a file
    const std::string windows = system.WindowsDirectory();
    EXPECT_FALSE(windows.empty());
    // No closing backslash, because run paths such as "[WINDIR]\Notes" bring their own.
    EXPECT_NE('\\', windows.back());
    const std::string program = system.ProgramPath();
    EXPECT_NE(std::string::npos, program.find("launcher_win32_tests.exe")) << program;
}
