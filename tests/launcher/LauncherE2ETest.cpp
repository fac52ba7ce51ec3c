// The real discpanel.exe on a copy of the sample disc, driven through its
// windows with the UI driver. Each test has its own disc copy, install
// folder and registry key; the state file in the Windows directory is
// removed before and after each.
#include "DiscFiles.h"
#include "UiDriver.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cstdio>
#include <sstream>

namespace {
const char kStandardTitle[] = "Brightvale Software Launcher";
const char kLicenceTitle[] = "End User License Agreement";
constexpr int kLicenceText = 1048;
constexpr int kAccept = 1002;
constexpr int kDecline = 1037;
// Bounds for a Wine program to show its window and for an action to land.
constexpr int kStartTime = 20000;
constexpr int kActionTime = 10000;

std::string WindowsDirectory()
{
    char directory[MAX_PATH];
    // The call returns the length without the terminating zero, so it gives the string its size.
    // On failure it returns 0 and the result is an empty string.
    const UINT length = GetWindowsDirectoryA(directory, sizeof directory);
    return std::string(directory, length);
}

// There is one such file per Windows directory, not one per test as with the disc copies. Two of
// these tests running at the same time would overwrite and delete each other's state.
std::string StatePath()
{
    return WindowsDirectory() + "\\brightvale_launcher.ini";
}

// A launcher from the work folder left by a run that ended abruptly would
// answer for the next one.
void EndStrayLaunchers()
{
    const std::string work = Lower(FW_LAUNCHER_WORK);
    for (const char* title : {kStandardTitle, "0"}) {
        for (HWND window = FindWindowA(nullptr, title); window;
             window = FindWindowExA(nullptr, window, nullptr, title)) {
            DWORD id = 0;
            GetWindowThreadProcessId(window, &id);
            HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
            if (!process)
                continue;
            char image[MAX_PATH] = {};
            GetModuleFileNameExA(process, nullptr, image, sizeof image);
            // The title alone does not identify a launcher, so its image path must also start with
            // the work folder. Both sides are lower-cased because Windows paths ignore case. The
            // buffer starts zeroed, so a failed query compares as an empty path and does not match
            // a work folder that has a name.
            if (Lower(image).compare(0, work.size(), work) == 0) {
                TerminateProcess(process, 99);
                WaitForSingleObject(process, 5000);
            }
            CloseHandle(process);
        }
    }
}

// A value from an INI text as the launcher writes it ("[section]", "key=value").
std::string IniValue(const std::string& text, const std::string& section, const std::string& key)
{
    std::istringstream in(text);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // getline splits at the line feed and leaves the carriage return. Left in place, it would
        // stop "[section]" from matching and would end up in the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            inSection = Lower(line) == Lower("[" + section + "]");
        else if (inSection && Lower(line.substr(0, key.size() + 1)) == Lower(key + "="))
            return line.substr(key.size() + 1);
    }
    return "<none>";
}

// A pixel of a bottom-up BMP file of 8 (palette) or 24 bits, as "#rrggbb".
std::string BmpPixel(const std::string& bmp, int x, int y)
{
    // Reads past the end give 0 instead of undefined behaviour. An empty or cut-off file thus has
    // width 0, and any pixel asked of it is "<outside>".
    auto byte = [&](std::size_t at) { return at < bmp.size() ? static_cast<unsigned char>(bmp[at]) : 0u; };
    auto read32 = [&](std::size_t at) {
        return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    };
    // The header holds the width at offset 18, the height at 22 and the bits per pixel at 28. A
    // top-down file stores a negative height, so each of its pixels counts as "<outside>".
    const int width = static_cast<int>(read32(18));
    const int height = static_cast<int>(read32(22));
    const int bits = static_cast<int>(byte(28));
    if (x < 0 || y < 0 || x >= width || y >= height)
        return "<outside>";
    // BMP rows are padded to a multiple of four bytes. A row of 5 pixels at 24 bits has 15 bytes,
    // and (15 + 3) with the low two bits cleared gives 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t(3);
    // The rows are stored from the bottom up, so y = 0 is the last one. In a 24-bit picture 5 wide
    // and 4 high, pixel (2, 0) lies 3 * 16 + 6 = 54 bytes after the start of the pixel data, which
    // offset 10 of the header gives.
    std::size_t at =
        read32(10) + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * bits / 8;
    // At 8 bits the byte found is an index into the colour table. The table follows the 14-byte
    // file header and a 40-byte info header, with four bytes per entry, so index 3 is at 54 + 12 =
    // 66. A longer info header would move the table and break this.
    if (bits == 8)
        at = 54 + 4 * std::size_t(byte(at));  // the colour-table entry
    char text[16];
    // Both the pixels and the table entries store blue, green, red in that order, so the bytes are
    // read backwards to print red first.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(at + 2), byte(at + 1), byte(at));
    return text;
}

// Processor time of the launcher's one thread, in milliseconds. (Wine reads
// thread times per thread, but answers GetProcessTimes for another process
// with the caller's own.)
double ThreadMilliseconds(HWND window)
{
    // GetWindowThreadProcessId returns the id of the thread that created the window, which is the
    // one to measure.
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, GetWindowThreadProcessId(window, nullptr));
    FILETIME created, ended, kernel, user;
    const BOOL ok = thread && GetThreadTimes(thread, &created, &ended, &kernel, &user);
    if (thread)
        CloseHandle(thread);
    auto ticks = [](FILETIME t) { return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // Thread times count in units of 100 nanoseconds, so 5,000,000 ticks are 500 ms. The result is
    // -1 if the thread could not be opened or read, a value no real time can have.
    return ok ? (ticks(kernel) + ticks(user)) / 10000.0 : -1;
}

// Shared setting for the tests. SetUp derives every path from the test's name and prepares the
// disc, and a test may then change the configuration before it starts the launcher. Programs
// started from the launcher leave lines in the record file, which the tests read back to see what
// ran, with which options and in which folder.
class LauncherE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UiDriver::UseUnmanagedWindows("discpanel.exe"); }

    void SetUp() override
    {
        ui.SetTimeout(kActionTime);
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::string(FW_LAUNCHER_WORK) + "\\" + name;
        disc = folder + "\\disc";
        record = folder + "\\record.txt";
        // The same folder as installDir below, in the form with a placeholder that goes into the
        // configuration and the action files. The tests look for files under installDir, so the
        // two must be changed together.
        runPath = "[WINDIR]\\FwLauncherTest\\" + name;
        installDir = WindowsDirectory() + "\\FwLauncherTest\\" + name;
        registryKey = "Software\\FormwellTest\\Launcher\\" + name;

        // The order matters: Windows does not delete the file of a running program, so strays end
        // before the folders go. CleanUp uses installDir and registryKey, which must be set by
        // now.
        EndStrayLaunchers();
        CleanUp();
        RemoveTree(folder);
        MakeFolders(folder);
        ASSERT_TRUE(CopyTree(FW_LAUNCHER_DISC, disc)) << FW_LAUNCHER_DISC;
        // Child processes inherit the environment by default, so the variable has to be set before
        // the launcher starts. The file lies in the folder just emptied, so each test begins
        // without records.
        SetEnvironmentVariableA("FW_LAUNCHER_RECORD", record.c_str());

        // The documents become stand-ins that record their start, and the
        // product goes into this test's own folder and registry key.
        for (const char* document : {"catalog", "manual", "register"})
            CopyFileA((disc + "\\setup\\setup.exe").c_str(), (disc + "\\docs\\" + document + ".exe").c_str(), FALSE);
        // Title() puts 12 characters before the name and cuts at 61, so 49 characters of the test
        // name remain. Names of new tests must differ within those 49, or their windows could be
        // mistaken for each other.
        SetConfig("Configs", "windowtitle", Title());
        SetConfig("Configs", "catalogfile", "docs\\catalog.exe");
        SetConfig("Configs", "manualfile", "docs\\manual.exe");
        SetConfig("Configs", "registrationlink", disc + "\\docs\\register.exe");
        SetConfig("Install1", "runpath", runPath);
        SetConfig("Install1", "uninstallkeypath", registryKey);
        // The program itself is copied last. With the lines carried out in order, its appearance
        // means that the uninstall command and the uninstaller are already in place, and the
        // install test waits for just that file.
        ASSERT_TRUE(WriteText(disc + "\\setup\\setup.actions",
                              "setreg|" + registryKey + "|UninstallString|" + runPath + "\\uninstall.exe -remove\r\n" +
                                  "copy|uninstall.exe|" + runPath + "\\uninstall.exe\r\n" +
                                  "copy|uninstall.actions|" + runPath + "\\uninstall.actions\r\n" +
                                  "copy|BrightvaleNotes.exe|" + runPath + "\\BrightvaleNotes.exe\r\n"));
        // Removes the program and the registry value but leaves the uninstaller and its action
        // file, which CleanUp deletes with the folder.
        ASSERT_TRUE(WriteText(disc + "\\setup\\uninstall.actions",
                              "delete|" + runPath + "\\BrightvaleNotes.exe\r\n" + "delreg|" + registryKey +
                                  "|UninstallString\r\n"));
    }

    void TearDown() override
    {
        // The launcher has to be gone before the cleaning, since it could still write its state
        // file or hold files open.
        ui.Terminate();
        CleanUp();
    }

    // Runs before a test as well as after it, so the results are ignored: on a first run there is
    // nothing to delete.
    void CleanUp()
    {
        DeleteFileA(StatePath().c_str());
        RemoveTree(installDir);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, registryKey.c_str());
    }

    // Unique among the tests, within the 61 characters a title may have.
    std::string Title() const { return ("FW launcher " + name).substr(0, 61); }

    void SetConfig(const std::string& section, const std::string& key, const std::string& value)
    {
        // The full path is needed, because Windows looks for a bare INI file name in its own
        // directory.
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), (disc + "\\brightvale.ini").c_str());
    }

    // An empty program means the launcher at the root of the disc copy. The result is null if the
    // process does not start or its window does not appear, so callers check it before going on.
    HWND StartLauncher(const std::string& title, const std::string& program = "")
    {
        if (!ui.Start(program.empty() ? disc + "\\discpanel.exe" : program, "", disc))
            return nullptr;
        return ui.WaitForWindow(title, "", kStartTime);
    }

    // 12345 stands for a launcher that did not end in time. It differs from the expected 0, so a
    // timeout fails the comparison.
    DWORD ExitCode() { return ui.WaitForExit().value_or(12345); }

    // A click as the button reports it to its parent. The buttons have no
    // ids; the launcher knows them by their windows.
    void Press(HWND button)
    {
        // A failed ASSERT leaves Press but not the calling test, which continues with its next
        // line.
        ASSERT_NE(nullptr, button);
        EXPECT_TRUE(ui.SendCommand(GetParent(button), GetDlgCtrlID(button), BN_CLICKED, button)) << ui.LastError();
    }

    // Finds hidden buttons too, which the checks on "Uninstall Notes" rely on. A missing button is
    // reported here with the window's tree, and the null goes back to the caller.
    HWND Button(HWND window, const std::string& caption)
    {
        HWND button = ui.FindByText(window, caption);
        EXPECT_NE(nullptr, button) << "no button \"" << caption << "\" in " << ui.DumpTree(window);
        return button;
    }

    // Waits on the same window handle, so the launcher must change the text of the existing button
    // and not create a new one.
    bool WaitForCaption(HWND button, const std::string& caption) { return ui.WaitForTitle(button, caption); }

    // Each line has the form program|options|folder, such as "uninstall.exe|-remove|c:\windows".
    // Lines are lower-cased, so expected paths must go through Lower as well.
    std::vector<std::string> Records()
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadText(record));
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(Lower(line));
        }
        return lines;
    }

    bool WaitForRecords(std::size_t count)
    {
        // Started programs write their line in their own time, so a test waits here before it
        // indexes Records(). More lines than asked for also satisfy the wait; a test that needs an
        // exact number must compare the size itself.
        return ui.WaitUntil([&] { return Records().size() >= count; });
    }

    std::string State(const std::string& section, const std::string& key)
    {
        return IniValue(ReadText(StatePath()), section, key);
    }

    UiDriver ui;
    std::string name, folder, disc, record, runPath, installDir, registryKey;
};
}  // namespace

TEST_F(LauncherE2E, WindowShowsPictureTextAndButtonsCentred)
{
    SetConfig("Configs", "windowtitle", kStandardTitle);
    HWND window = StartLauncher(kStandardTitle);
    ASSERT_NE(nullptr, window) << ui.LastError();

    const RECT frame = ui.ScreenRect(window);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(600, frame.right - frame.left);
    EXPECT_EQ(400, frame.bottom - frame.top);
    EXPECT_EQ((screenWidth - 600) / 2, frame.left);
    // The window sits 10 pixels above the true centre. On a screen of 1024 by 768 it is expected
    // at left 212 and top (768 - 400 - 20) / 2 = 174.
    EXPECT_EQ((screenHeight - 400 - 20) / 2, frame.top);

    struct Expected {
        const char* caption;
        int x, y, width, height;
        bool visible;
    } buttons[] = {
        {"Exit", 464, 330, 110, 26, true},          {"Catalogue", 20, 330, 110, 26, true},
        {"Manual", 140, 330, 110, 26, true},        {"Register", 260, 330, 110, 26, true},
        {"Install Notes", 420, 24, 150, 28, true},  {"Uninstall Notes", 420, 60, 150, 28, false},
        {"Run Viewer", 420, 112, 150, 28, true},
    };
    // The seven buttons must be the only child windows, so the picture and the text have to be
    // painted on the window itself.
    EXPECT_EQ(std::size(buttons), ui.Children(window).size()) << ui.DumpTree(window);
    for (const Expected& e : buttons) {
        HWND button = Button(window, e.caption);
        if (!button)
            continue;
        EXPECT_EQ("button", Lower(ui.ClassOf(button))) << e.caption;
        // The low four bits of a button's style hold its type; the bits above them are separate
        // flags.
        EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(button, GWL_STYLE) & 0x0F) << e.caption;
        const RECT r = ui.RectInParent(button);
        EXPECT_EQ(e.x, r.left) << e.caption;
        EXPECT_EQ(e.y, r.top) << e.caption;
        EXPECT_EQ(e.width, r.right - r.left) << e.caption;
        EXPECT_EQ(e.height, r.bottom - r.top) << e.caption;
        EXPECT_EQ(e.visible, ui.IsVisible(button)) << e.caption;
    }

    // Painted: the picture where nothing covers it, white text in its box.
    const std::string path = UiDriver::ArtifactDirectory("launcher") + "launcher-window.bmp";
    ASSERT_TRUE(ui.SaveScreenshot(path, window)) << ui.LastError();
    const std::string shot = ReadText(path);
    const std::string picture = ReadText(disc + "\\art\\background.bmp");
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    // The screenshot starts at the window's frame, while the layout counts from the client area.
    // With the frame at (212, 174) and the client origin at (215, 200), dx is 3 and dy is 26.
    const int dx = origin.x - frame.left;
    const int dy = origin.y - frame.top;
    // These points lie outside the buttons and the text box. Point (310, 365), for example, is
    // below the Register button, which ends at 356. A point moved under a control would compare
    // the wrong thing.
    for (POINT p : {POINT{200, 200}, POINT{300, 240}, POINT{100, 300}, POINT{310, 365}, POINT{560, 200},
                    POINT{380, 20}})
        EXPECT_EQ(BmpPixel(picture, p.x, p.y), BmpPixel(shot, dx + p.x, dy + p.y)) << p.x << "," << p.y;
    int textPixels = 0;
    for (int y = 22; y < 132; ++y) {
        for (int x = 24; x < 364; ++x) {
            const std::string c = BmpPixel(shot, dx + x, dy + y);
            // Characters 1, 3 and 5 are the high hex digits of red, green and blue, and lower-case
            // letters sort after digits. "#d0e1ff" counts and "#c8ffff" does not. The length test
            // drops "<outside>".
            textPixels += c.size() == 7 && c[1] >= 'd' && c[3] >= 'd' && c[5] >= 'd';  // each part above 0xd0
        }
    }
    EXPECT_GT(textPixels, 300) << "white text pixels in the text box";
}

TEST_F(LauncherE2E, LicenceIsAskedOnceDeclineChangesNothingAcceptIsRemembered)
{
    // With no actions the installer still records its start but installs nothing, so the button
    // keeps its caption and can be pressed again and again.
    ASSERT_TRUE(WriteText(disc + "\\setup\\setup.actions", ""));  // the product stays uninstalled
    HWND window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    HWND install = Button(window, "Install Notes");

    Press(install);
    HWND dialog = ui.WaitForWindow(kLicenceTitle);
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    EXPECT_EQ(ReadText(disc + "\\licence.txt"), ui.TextOf(ui.FindById(dialog, kLicenceText)));
    EXPECT_EQ("Accept", ui.TextOf(ui.FindById(dialog, kAccept)));
    EXPECT_EQ("Decline", ui.TextOf(ui.FindById(dialog, kDecline)));
    ui.SaveScreenshot(UiDriver::ArtifactDirectory("launcher") + "licence-dialog.bmp", dialog);

    Press(ui.FindById(dialog, kDecline));
    ASSERT_TRUE(ui.WaitForWindowGone(dialog)) << ui.LastError();
    // That nothing happens cannot be waited for, so a fixed pause gives a wrong start or a late
    // write time to show.
    Sleep(1500);  // two state checks
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(Exists(StatePath()));
    EXPECT_EQ("Install Notes", ui.TextOf(install));
    EXPECT_TRUE(ui.IsRunning());

    Press(install);
    dialog = ui.WaitForWindow(kLicenceTitle);
    ASSERT_NE(nullptr, dialog) << ui.LastError();
    Press(ui.FindById(dialog, kAccept));
    ASSERT_TRUE(WaitForRecords(1));
    EXPECT_EQ("1", State("BrightvaleNotes.exe", "doneeula"));
    // Starting the installer is not noted as an installation for this product, which the launcher
    // recognises by its path.
    EXPECT_EQ("<none>", State("BrightvaleNotes.exe", "doneinstall"));
    EXPECT_EQ("setup.exe||" + Lower(disc) + "\\setup", Records()[0]);

    // Not asked again: the installer starts straight away, now and after a
    // new start.
    Press(install);
    ASSERT_TRUE(WaitForRecords(2));
    EXPECT_EQ(nullptr, ui.FindTopWindow(kLicenceTitle));
    Press(Button(window, "Exit"));
    EXPECT_EQ(0u, ExitCode());

    // A new process has only the state file to go by, so this shows that the acceptance was really
    // stored.
    window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    Press(Button(window, "Install Notes"));
    ASSERT_TRUE(WaitForRecords(3));
    EXPECT_EQ(nullptr, ui.FindTopWindow(kLicenceTitle));
    EXPECT_EQ("1", State("BrightvaleNotes.exe", "doneeula"));
}

TEST_F(LauncherE2E, ProductInstalledWhileRunningTurnsIntoRunButtonAndBack)
{
    // The licence counts as accepted beforehand, so the first press leads straight to the
    // installer.
    ASSERT_TRUE(WriteText(StatePath(), "[BrightvaleNotes.exe]\r\ndoneeula=1\r\n"));
    HWND window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    HWND product = Button(window, "Install Notes");
    HWND uninstall = Button(window, "Uninstall Notes");
    ASSERT_TRUE(product && uninstall);
    EXPECT_FALSE(ui.IsVisible(uninstall));

    Press(product);
    const std::string program = installDir + "\\BrightvaleNotes.exe";
    ASSERT_TRUE(ui.WaitUntil([&] { return Exists(program); }));
    // The clock starts when the file is there, which leaves the installer's own time out. The
    // difference of two unsigned tick counts stays right even if the counter wraps in between.
    const DWORD installedAt = GetTickCount();
    ASSERT_TRUE(WaitForCaption(product, "Run Notes")) << ui.LastError();
    EXPECT_LE(GetTickCount() - installedAt, 2000u) << "the caption changed too late";
    EXPECT_EQ(nullptr, ui.FindTopWindow(kLicenceTitle));
    EXPECT_TRUE(ui.IsVisible(uninstall));
    const RECT kept = ui.RectInParent(product);
    EXPECT_EQ(420, kept.left);
    EXPECT_EQ(24, kept.top);

    // The uninstall command comes from the registry: program, then options.
    Press(uninstall);
    ASSERT_TRUE(ui.WaitUntil([&] { return !Exists(program); }));
    const DWORD removedAt = GetTickCount();
    ASSERT_TRUE(WaitForCaption(product, "Install Notes")) << ui.LastError();
    EXPECT_LE(GetTickCount() - removedAt, 2000u) << "the caption changed too late";
    EXPECT_FALSE(ui.IsVisible(uninstall));
    const std::vector<std::string> records = Records();
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("setup.exe||" + Lower(disc) + "\\setup", records[0]);
    // The registry value is split at the program's end: "-remove" arrives as the option, and the
    // uninstaller runs in the Windows directory and not in its own folder.
    EXPECT_EQ("uninstall.exe|-remove|" + Lower(WindowsDirectory()), records[1]);

    // Installed once more and run from its folder, which ends the launcher.
    Press(product);
    ASSERT_TRUE(WaitForCaption(product, "Run Notes")) << ui.LastError();
    Press(product);
    EXPECT_EQ(0u, ExitCode());
    ASSERT_TRUE(WaitForRecords(4));
    // The fourth line, after setup, uninstall and the second setup.
    EXPECT_EQ("brightvalenotes.exe||" + Lower(installDir), Records()[3]);
}

TEST_F(LauncherE2E, ProductRunFromTheDiscStartsAndTheLauncherEnds)
{
    HWND window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    Press(Button(window, "Run Viewer"));
    // The launcher may end before the viewer has written its line, so the record is waited for
    // separately.
    EXPECT_EQ(0u, ExitCode());
    ASSERT_TRUE(WaitForRecords(1));
    EXPECT_EQ("brightvaleviewer.exe||" + Lower(disc) + "\\viewer", Records()[0]);
}

TEST_F(LauncherE2E, LinkButtonsOpenTheirTargetsWithTheWindowsDirectory)
{
    HWND window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    const char* programs[] = {"catalog.exe", "manual.exe", "register.exe"};
    const char* captions[] = {"Catalogue", "Manual", "Register"};
    for (std::size_t i = 0; i < 3; ++i) {
        Press(Button(window, captions[i]));
        ASSERT_TRUE(WaitForRecords(i + 1)) << captions[i];
        const std::string line = Records()[i];
        // Compares up to the last "|" and leaves out the folder the program ran in. The Windows
        // directory is expected as the option here, in the second field. A line without any "|"
        // would be cut to nothing and fail.
        EXPECT_EQ(std::string(programs[i]) + "|" + Lower(WindowsDirectory()) + "|",
                  line.substr(0, line.rfind('|') + 1));
    }
    EXPECT_TRUE(ui.IsRunning());
}

TEST_F(LauncherE2E, SecondStartBringsTheFirstForwardAndEnds)
{
    SetConfig("Configs", "windowtitle", kStandardTitle);
    HWND window = StartLauncher(kStandardTitle);
    ASSERT_NE(nullptr, window) << ui.LastError();
    // Minimised first, so that being brought forward shows as a change of state.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(ui.WaitUntil([&] { return IsIconic(window) != FALSE; }));

    // A driver of its own, so that ui keeps hold of the first launcher, whose state is checked at
    // the end.
    UiDriver second;
    ASSERT_TRUE(second.Start(disc + "\\discpanel.exe", "", disc)) << second.LastError();
    EXPECT_EQ(0u, second.WaitForExit(kStartTime).value_or(12345));
    EXPECT_TRUE(ui.WaitUntil([&] { return !IsIconic(window); }));
    int titled = 0;
    for (HWND w = FindWindowA(nullptr, kStandardTitle); w; w = FindWindowExA(nullptr, w, nullptr, kStandardTitle))
        ++titled;
    EXPECT_EQ(1, titled);
    EXPECT_TRUE(ui.IsRunning());
}

TEST_F(LauncherE2E, ExitAndCloseEndWithCodeZero)
{
    HWND window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    Press(Button(window, "Exit"));
    EXPECT_EQ(0u, ExitCode());

    window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    ui.PostClose(window);
    EXPECT_EQ(0u, ExitCode());
    EXPECT_TRUE(Records().empty());
}

TEST_F(LauncherE2E, SelfTrackedProductInstallEndsTheLauncherAndTheNextStart)
{
    // With these settings the launcher does not look for the installed file but notes the
    // installation itself, as doneinstall=1. No licence is asked for, so doneeula is stored as 0.
    SetConfig("Install1", "runbypath", "no");
    SetConfig("Install1", "run", "no");
    SetConfig("Install1", "eula", "no");
    HWND window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    Press(Button(window, "Install Notes"));
    EXPECT_EQ(0u, ExitCode());
    EXPECT_EQ("1", State("BrightvaleNotes.exe", "doneinstall"));
    EXPECT_EQ("0", State("BrightvaleNotes.exe", "doneeula"));
    ASSERT_TRUE(WaitForRecords(1));

    // Started directly and not through StartLauncher, which would wait for a window that is not
    // expected. The state left by the first run makes this one end at once.
    ASSERT_TRUE(ui.Start(disc + "\\discpanel.exe", "", disc)) << ui.LastError();
    EXPECT_EQ(0u, ExitCode());
    EXPECT_EQ(nullptr, FindWindowA(nullptr, Title().c_str()));
}

TEST_F(LauncherE2E, IdleLauncherUsesAlmostNoProcessorTime)
{
    HWND window = StartLauncher(Title());
    ASSERT_NE(nullptr, window) << ui.LastError();
    // Lets the work of starting up finish, so that it is not counted as idle time.
    Sleep(500);
    const double before = ThreadMilliseconds(window);
    ASSERT_GE(before, 0);
    Sleep(3000);
    const double used = ThreadMilliseconds(window) - before;
    // 300 ms in 3000 ms is a tenth of one processor; a loop that polls without pausing would use
    // far more.
    EXPECT_LT(used, 300.0) << "milliseconds of processor time in 3 idle seconds";
    EXPECT_EQ("Install Notes", ui.TextOf(Button(window, "Install Notes")));
}

TEST_F(LauncherE2E, ReleaseFolderIsCutFromTheBaseDirectoryOnlyInCapitals)
{
    // disc\Release\ keeps its own configuration; disc\cut\RELEASE\ uses disc\cut's.
    auto lay = [&](const std::string& base, const std::string& title) {
        MakeFolders(base);
        // Each configuration has its own title, so the title of the window tells which file the
        // launcher has read.
        WriteText(base + "\\brightvale.ini", "[Configs]\r\nwindowtitle=" + title + "\r\nwindowsize=300,200\r\n");
    };
    lay(disc + "\\Release", "FW launcher mixed case");
    lay(disc + "\\cut", "FW launcher capitals");
    // A decoy: if the launcher did not cut the folder, this title would appear and the wait for
    // "FW launcher capitals" would fail.
    lay(disc + "\\cut\\RELEASE", "FW launcher not cut");
    CopyFileA((disc + "\\discpanel.exe").c_str(), (disc + "\\Release\\discpanel.exe").c_str(), FALSE);
    CopyFileA((disc + "\\discpanel.exe").c_str(), (disc + "\\cut\\RELEASE\\discpanel.exe").c_str(), FALSE);

    EXPECT_NE(nullptr, StartLauncher("FW launcher mixed case", disc + "\\Release\\discpanel.exe")) << ui.LastError();
    HWND window = StartLauncher("FW launcher capitals", disc + "\\cut\\RELEASE\\discpanel.exe");
    ASSERT_NE(nullptr, window) << ui.LastError();
    EXPECT_EQ(1u, ui.Children(window).size());  // no products, only Exit
}
