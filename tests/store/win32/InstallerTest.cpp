// The installer, the screen fonts and the delete-at-restart on the real
// system of the Wine prefix.
#include "FontInstaller.h"
#include "Installer.h"
#include "SelfDelete.h"
#include "TempFolder.h"
#include "PendingRenames.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {
// A file that cannot be opened gives an empty string, just like an empty file, so callers that
// care check Exists as well.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads from the running test program itself, which must contain the resource. The length comes
// from SizeofResource because resource data has no terminator and may contain zero bytes.
std::string Resource(const char* type, const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, type);
    return std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                       SizeofResource(nullptr, found));
}

// True for a folder as well as for a file.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Declared ahead because the initialiser below calls them; their bodies come later, beside the
// tests they serve.
int FontChild(bool with96);
int WininitChild(const std::string& path);

// The test binary doubles as a child for the cases that need a process of
// their own: started with FW_INSTALLER_CHILD set, it does that task first.
[[maybe_unused]] const bool childDone = [] {
    char task[1024];
    const DWORD n = GetEnvironmentVariableA("FW_INSTALLER_CHILD", task, sizeof task);
    if (n == 0 || n >= sizeof task)
        return false;
    const std::string t(task, n);
    // Stays 2 for a task that is not known, so a misspelt one fails its test instead of passing.
    int code = 2;
    if (t == "fonts-none" || t == "fonts-96")
        code = FontChild(t == "fonts-96");
    else if (t.compare(0, 8, "wininit|") == 0)
        code = WininitChild(t.substr(8));
    ExitProcess(static_cast<UINT>(code));
}();

int RunChild(const std::string& task)
{
    // Inherited by the child, then cleared straight after the start so that no later child runs
    // this task again.
    SetEnvironmentVariableA("FW_INSTALLER_CHILD", task.c_str());
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string line = std::string("\"") + self + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                        &process);
    SetEnvironmentVariableA("FW_INSTALLER_CHILD", nullptr);
    if (!started)
        return -1;
    // Stays -1 when the child does not end within 30 seconds, the same result as a child that
    // never started.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

std::string FileVersion(const std::string& path)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    std::string info(size, '\0');
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // A size of 0 means no version information and is tested first, so the empty buffer is never
    // used. On success `fixed` points into `info` and is valid only as long as that string.
    if (!size || !GetFileVersionInfoA(path.c_str(), 0, size, &info[0]) ||
        !VerQueryValueA(&info[0], "\\", reinterpret_cast<void**>(&fixed), &length))
        return "none";
    char text[32];
    // The high word is the major number and the low word the minor one: 0x00020000 gives "2.0".
    std::snprintf(text, sizeof text, "%lu.%lu", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xFFFF);
    return text;
}

// Files named FMW*.tmp in the temporary folder.
int TemporaryFiles()
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    WIN32_FIND_DATAA found;
    // The temporary path ends in a backslash, so the pattern can follow directly. With no match
    // the handle is invalid and the count stays 0.
    HANDLE h = FindFirstFileA((std::string(folder) + "FMW*.tmp").c_str(), &found);
    int count = 0;
    if (h != INVALID_HANDLE_VALUE) {
        do
            ++count;
        while (FindNextFileA(h, &found));
        FindClose(h);
    }
    return count;
}
}  // namespace

TEST(Installer, WritesTheResourceIntoTheTarget)
{
    TempFolder folder;
    // Compared with the count afterwards instead of with 0, since the shared temporary folder may
    // already hold such files.
    const int before = TemporaryFiles();
    Installer installer("PROGRAM", "PAYLOAD");
    installer.SetTargetPath(folder.File("Formwell Scheduler.exe"));
    // The target folder comes without its closing backslash, while File("") has one.
    EXPECT_EQ(folder.File(""), *installer.TargetFolder() + "\\");
    EXPECT_EQ("Formwell Scheduler.exe", *installer.TargetFileName());
    ASSERT_EQ(0, installer.Install());
    EXPECT_EQ(Resource("PROGRAM", "PAYLOAD"), ReadFile(folder.File("Formwell Scheduler.exe")));
    // Nothing of the way there is left behind.
    EXPECT_EQ(before, TemporaryFiles());
    // The full list of names also shows that no working file stays beside the target.
    EXPECT_EQ(std::vector<std::string>{"Formwell Scheduler.exe"}, folder.Names());
    // Again over the copy already there.
    EXPECT_EQ(0, installer.Install());
}

TEST(Installer, FailsWithoutWhatItNeeds)
{
    TempFolder folder;
    struct Case {
        const char* type;
        const char* name;
        bool target;
    };
    // Each row lacks one thing only: the target, an existing resource, the type or the name. A
    // failure can thus be put down to that one.
    const Case cases[] = {
        {"PROGRAM", "PAYLOAD", false},
        {"PROGRAM", "MISSING", true},
        {"", "PAYLOAD", true},
        {"PROGRAM", "", true},
    };
    for (const Case& c : cases) {
        Installer installer(c.type, c.name);
        if (c.target)
            installer.SetTargetPath(folder.File("out.exe"));
        EXPECT_EQ(1, installer.Install()) << c.type << "/" << c.name;
        EXPECT_FALSE(Exists(folder.File("out.exe"))) << c.type << "/" << c.name;
    }
    Installer nowhere("PROGRAM", "PAYLOAD");
    // The installer is expected to fail here, not to create the folder.
    nowhere.SetTargetPath(folder.File("no such folder\\out.exe"));
    EXPECT_EQ(1, nowhere.Install());
}

TEST(Installer, KeepsANewerInstalledVersion)
{
    TempFolder folder;
    const std::string target = folder.File("stub.exe");
    ASSERT_TRUE(CopyFileA(FW_NEW_STUB, target.c_str(), FALSE));
    // Without this the test would prove nothing: the outcome depends on the installed 2.0 being
    // newer than the 1.0 in the resource.
    ASSERT_EQ("2.0", FileVersion(target));
    Installer installer("PROGRAM", "OLDSTUB");
    installer.SetTargetPath(target);
    EXPECT_EQ(1, installer.Install());
    EXPECT_EQ("2.0", FileVersion(target));

    // An older one, or one without a version, is replaced.
    ASSERT_TRUE(DeleteFileA(target.c_str()));
    // The unnamed stream closes at the end of the statement, so the file is complete and no longer
    // open when the installer replaces it.
    std::ofstream(target, std::ios::binary) << "not a program";
    EXPECT_EQ(0, installer.Install());
    EXPECT_EQ("1.0", FileVersion(target));
}

TEST(Installer, FindsTheStartupFolder)
{
    char startup[MAX_PATH] = {};
    // TRUE creates the folder if it is missing, so the test does not depend on how the prefix was
    // set up.
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, startup, CSIDL_STARTUP, TRUE));
    const std::string name = "Formwell Installer Test.exe";
    Installer installer("PROGRAM", "PAYLOAD");
    ASSERT_EQ(0, installer.SetTargetSpecialFolder(CSIDL_STARTUP, name));
    EXPECT_EQ(startup, *installer.TargetFolder());
    ASSERT_EQ(0, installer.Install());
    EXPECT_EQ(Resource("PROGRAM", "PAYLOAD"), ReadFile(std::string(startup) + "\\" + name));
    // This is the user's real startup folder, not a TempFolder, so the test has to remove the
    // program itself.
    DeleteFileA((std::string(startup) + "\\" + name).c_str());

    Installer unknown("PROGRAM", "PAYLOAD");
    // A folder that cannot be found leaves no target set, which in turn makes Install fail below.
    EXPECT_EQ(1, unknown.SetTargetSpecialFolder(0x7E, name));
    EXPECT_FALSE(unknown.TargetFolder().has_value());
    EXPECT_EQ(1, unknown.Install());
}

namespace {
// The screen sizes of "MS Sans Serif" this process sees: bit 0 for 96 dpi,
// bit 1 for 120.
int CALLBACK NoteSize(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD, LPARAM sizes)
{
    *reinterpret_cast<int*>(sizes) |= metrics->tmDigitizedAspectX >= 100 ? 2 : 1;
    // Anything but zero continues the enumeration; stopping at the first font would miss the
    // second size.
    return 1;
}

// Gives 0 for neither size, 1 for 96 dpi only, 2 for 120 only and 3 for both. The enumeration
// calls back before it returns, so passing the address of a local is fine.
int SizesSeen()
{
    int sizes = 0;
    HDC dc = GetDC(nullptr);
    LOGFONTA wanted = {};
    wanted.lfCharSet = ANSI_CHARSET;
    std::strcpy(wanted.lfFaceName, "MS Sans Serif");
    EnumFontFamiliesExA(dc, &wanted, reinterpret_cast<FONTENUMPROCA>(NoteSize), reinterpret_cast<LPARAM>(&sizes), 0);
    ReleaseDC(nullptr, dc);
    return sizes;
}
}  // namespace

// Fonts added by a program are its own under Wine, so each case runs in a
// child of its own. The prefix has neither screen size of the face.
TEST(FontInstaller, InstallsWhatTheSystemLacksAndRemovesItAtTheEnd)
{
    // Both children count on starting without either size; if one were present, their state checks
    // would fail for a reason outside the installer.
    ASSERT_EQ(0, SizesSeen());
    EXPECT_EQ(0, RunChild("fonts-none"));
    EXPECT_EQ(0, RunChild("fonts-96"));
}

namespace {
// Each check has its own exit code from 10 to 18, so the number the parent reports names the step
// that failed. With `with96` the smaller font is loaded first, and the installer should then add
// only the other one.
int FontChild(bool with96)
{
    if (with96 && !AddFontResourceA("Z:\\usr\\share\\wine\\fonts\\sserife.fon"))
        return 10;
    if (SizesSeen() != (with96 ? 1 : 0))
        return 11;
    // Kept outside the block because the paths are still needed after the installer is gone.
    std::string paths[2];
    {
        // The block ends the installer's life before the checks that follow it, since its
        // destructor is what must remove fonts and files.
        FontInstaller fonts(nullptr);
        paths[0] = fonts.PathOf(0);
        paths[1] = fonts.PathOf(1);
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        if (paths[0] != std::string(temp) + "MSSSerif96.fon" || paths[1] != std::string(temp) + "MSSSerif120.fon")
            return 12;
        if (fonts.StateOf(0) != (with96 ? FontInstaller::kOnSystem : FontInstaller::kInstalled) ||
            fonts.StateOf(1) != FontInstaller::kInstalled)
            return 13;
        // The 96 dpi file must exist exactly when the system lacked that size, so equality with
        // `with96` is the failure: present though not needed, or needed and absent.
        if (Exists(paths[0]) == with96 || !Exists(paths[1]))
            return 14;
        if (ReadFile(paths[1]) != Resource("FONTS", "MSSSERIF120"))
            return 15;
        if (SizesSeen() != 3)
            return 16;
    }
    if (Exists(paths[0]) || Exists(paths[1]))
        return 17;
    // A font that was there beforehand must survive the clean-up, so the 96 dpi case ends at 1 and
    // not at 0.
    if (SizesSeen() != (with96 ? 1 : 0))
        return 18;
    return 0;
}
}  // namespace


TEST(ScheduleDeleteAtRestart, QueuesTheDeleteOnTheNtFamily)
{
    TempFolder folder;
    const std::string file = folder.File("DeleteMe.exe");
    std::ofstream(file) << "x";
    ASSERT_EQ(0u, ScheduleDeleteAtRestart(file));
    // The queue holds the path in its NT form, with no new name after it.
    const std::string pending = PendingRenames();
    // Entries are pairs of zero-terminated strings, source then new name. The first zero ends the
    // path and the second is an empty new name, which means delete.
    EXPECT_NE(std::string::npos, pending.find(std::string("\\??\\") + file + '\0' + '\0')) << pending;
    // The call only queues the delete; the file stays until the restart.
    EXPECT_TRUE(Exists(file));
}

namespace {
std::string WindowsFile(const char* name)
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    return std::string(windows) + "\\" + name;
}

int WininitChild(const std::string& path)
{
    OSVERSIONINFOA version = {};
    // GetVersionExA needs the structure's size filled in before the call.
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    // Stops before anything is scheduled if the version setting did not reach this process; the NT
    // way would otherwise be taken and the test would look at the wrong place.
    if (version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS)
        return 20;
    return static_cast<int>(ScheduleDeleteAtRestart(path));
}
}  // namespace

// Wine reports the 95 family to the child through the program's defaults.
TEST(ScheduleDeleteAtRestart, AddsARenameLineOnThe95Family)
{
    TempFolder folder;
    const std::string file = folder.File("Delete Me Too.exe");
    std::ofstream(file) << "x";
    char shortPath[MAX_PATH];
    // The line is expected to hold the short form of this long name with spaces. The file must
    // exist for the lookup, so it is created first.
    ASSERT_NE(0u, GetShortPathNameA(file.c_str(), shortPath, sizeof shortPath));
    const std::string ini = WindowsFile("WININIT.INI");
    // Remembered apart from the content, because an empty `before` could mean an empty file or
    // none, and the two are restored differently.
    const bool existed = Exists(ini);
    const std::string before = ReadFile(ini);
    // A section after [rename] makes the test show that the new line goes in before it and not at
    // the end of the file. Binary mode keeps the line ends as written.
    std::ofstream(ini, std::ios::binary) << "[rename]\r\nNUL=C:\\OLD.EXE\r\n[later]\r\nA=1\r\n";

    HKEY key;
    // The last part must be the file name of this test program, as the setting applies to programs
    // of that name.
    const char* defaults = "Software\\Wine\\AppDefaults\\installer_win32_tests.exe";
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, defaults, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                             &key, nullptr));
    // Six bytes are the five characters of "win98" and the terminator.
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6);
    RegCloseKey(key);
    const int code = RunChild("wininit|" + file);
    // Taken back as soon as the child has ended, so that later runs of this program do not see the
    // 95 family.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, defaults, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, "Version");
        RegCloseKey(key);
    }
    const std::string after = ReadFile(ini);
    if (existed)
        std::ofstream(ini, std::ios::binary) << before;
    else
        DeleteFileA(ini.c_str());

    // Checked only after the setting and the file are restored, because a failed ASSERT leaves the
    // test at once and would skip that.
    ASSERT_EQ(0, code);
    EXPECT_EQ(std::string("[rename]\r\nNUL=C:\\OLD.EXE\r\nNUL=") + shortPath + "\r\n[later]\r\nA=1\r\n", after);
}
