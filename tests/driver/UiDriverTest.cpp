// The UI driver against driver_sample.exe, a real program under Wine: each
// operation once, checked by the effect the program shows. Effects are read
// right after an action returns, because the driver promises the program
// has handled it by then.
#include "SampleLayout.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Gives the sample's path for Start. Because tests call it while building the argument of Start,
// the unmanaged-windows setting is in place before the program first runs.
std::string SamplePath()
{
    // A function-local static is initialised once per test process, so the setting is written on
    // the first call only; the check below repeats on each call, so every test that needs the
    // sample reports a failed write.
    static const bool unmanaged = UiDriver::UseUnmanagedWindows("driver_sample.exe");
    EXPECT_TRUE(unmanaged);
    return UiDriver::ProgramDirectory() + "driver_sample.exe";
}

// The main window title expected after count presses of the Apply button. The tests keep their own
// count and compare whole titles, so a lost or doubled press shows up.
std::string Pressed(int count)
{
    return std::string(sample::kTitle) + sample::kPressedTitle + std::to_string(count);
}

bool Contains(const std::vector<HWND>& windows, HWND window)
{
    for (HWND w : windows)
        if (w == window)
            return true;
    return false;
}

// A BMP file read back independently of the writer.
struct Bitmap {
    std::vector<unsigned char> bytes;
    // Joins four bytes, lowest first, as BMP headers store them: 36 00 00 00 in hex gives 54. The
    // top byte is cast before its shift because a value of 128 or more would not fit a signed int.
    // Nothing checks the range here, so callers first assert that the file is longer than its
    // headers.
    std::uint32_t Read32(std::size_t at) const
    {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    }
    int Width() const { return static_cast<int>(Read32(18)); }
    // A positive height in a BMP header means that the rows are stored from the bottom up, which
    // Pixel relies on.
    int Height() const { return static_cast<int>(Read32(22)); }
    int BitsPerPixel() const { return bytes[28] | bytes[29] << 8; }
    // Red, green, blue of the pixel x, y counted from the top left.
    std::vector<int> Pixel(int x, int y) const
    {
        // Rows are padded to a multiple of four bytes. A width of 5 gives 15 bytes of pixels, and
        // (15 + 3) / 4 * 4 = 16 bytes per row.
        const std::size_t stride = (static_cast<std::size_t>(Width()) * 3 + 3) / 4 * 4;
        // The header field at 10 holds the offset of the pixel data. The last stored row is the
        // top one: in a picture 10 pixels high, y = 0 lies 9 strides in and y = 9 lies at stride
        // 0. x and y must lie inside the picture.
        const std::size_t at = Read32(10) + stride * (Height() - 1 - y) + 3 * x;
        // A 24-bit pixel is stored as blue, green, red, so the bytes are taken in reverse.
        return {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
};

// Reads the whole file into memory. A file that cannot be opened gives an empty byte vector rather
// than an error, which the callers catch with their size check.
Bitmap LoadBitmap(const std::string& path)
{
    // Binary mode keeps Windows from translating line ends, which would shift every offset after
    // such a byte pair.
    std::ifstream file(path, std::ios::binary);
    Bitmap bitmap;
    bitmap.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return bitmap;
}

// Same order as the result of Bitmap::Pixel, so that the two vectors compare directly.
const std::vector<int> kBackground = {sample::kBackRed, sample::kBackGreen, sample::kBackBlue};
}  // namespace

// ---- The program ----

TEST(UiDriverProgram, StartsWithArgumentsInAFolderAndGivesTheExitCode)
{
    struct Case {
        const char* arguments;
        DWORD exitCode;
    };
    // The last case puts /exit between other arguments and uses 300, which does not fit in one
    // byte, so a code cut to eight bits (300 would become 44) is noticed.
    const Case cases[] = {{"", 0}, {"/exit=7", 7}, {"/language=EN /exit=300 /PRNM=Deluxe", 300}};
    // The space and the ampersand check that the folder reaches the program unaltered.
    const std::string folder = UiDriver::ArtifactDirectory("driver") + "work & play";
    // The result is not checked because the folder may remain from an earlier run; if it does not
    // exist at all, the steps below fail.
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        UiDriver ui;
        ASSERT_TRUE(ui.Start(SamplePath(), c.arguments, folder)) << ui.LastError();
        HWND main = ui.WaitForWindow(sample::kTitle);
        ASSERT_NE(nullptr, main) << ui.LastError();
        // The sample shows its working directory and its arguments in two tagged elements, so both
        // are checked as the program received them, not as the driver passed them.
        EXPECT_EQ(folder, ui.TextOf(ui.FindByTag(main, "CWDR")));
        EXPECT_EQ(c.arguments, ui.TextOf(ui.FindByTag(main, "ARGS")));

        // The short wait is meant to run out. An empty result stands apart from exit code 0, which
        // the first case expects after the close.
        EXPECT_FALSE(ui.WaitForExit(50).has_value()) << "the window is still open";
        EXPECT_TRUE(ui.IsRunning());
        ASSERT_TRUE(ui.PostClose(main)) << ui.LastError();
        EXPECT_EQ(std::optional<DWORD>(c.exitCode), ui.WaitForExit());
        EXPECT_FALSE(ui.IsRunning());
    }
}

TEST(UiDriverProgram, AMissingProgramFailsWithAReason)
{
    UiDriver ui;
    EXPECT_FALSE(ui.Start(UiDriver::ProgramDirectory() + "no_such_program.exe"));
    EXPECT_NE(std::string::npos, ui.LastError().find("no_such_program.exe")) << ui.LastError();
    EXPECT_FALSE(ui.IsRunning());
    EXPECT_FALSE(ui.WaitForExit().has_value());
    EXPECT_TRUE(ui.TopWindows(false).empty());
    // Empty title and class match any window, so a null result also shows that a driver without a
    // program does not pick up windows of other processes.
    EXPECT_EQ(nullptr, ui.WaitForWindow("", "", 50));
    // With no program there is nothing to wait for, and that counts as settled.
    EXPECT_TRUE(ui.Settle());
}

TEST(UiDriverProgram, ARunningProgramIsEndedByANewStartAndByTeardown)
{
    // Declared outside the block so that the handles outlive the driver and can be examined after
    // its destructor has run.
    HANDLE first = nullptr;
    HANDLE second = nullptr;
    {
        UiDriver ui;
        ASSERT_TRUE(ui.Start(SamplePath())) << ui.LastError();
        ASSERT_NE(nullptr, ui.WaitForWindow(sample::kTitle)) << ui.LastError();
        // The test opens its own handle: it keeps the process object and its exit code available
        // after the process ends, whatever the driver does with its own handles. SYNCHRONIZE is
        // needed for the waits, PROCESS_QUERY_INFORMATION for GetExitCodeProcess.
        first = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, ui.ProcessId());
        ASSERT_NE(nullptr, first);

        ASSERT_TRUE(ui.Start(SamplePath())) << ui.LastError();
        // A time-out of 0 only asks for the current state, so the first program must already have
        // ended when the second Start returns.
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first, 0)) << "the first program still runs";
        ASSERT_NE(nullptr, ui.WaitForWindow(sample::kTitle)) << ui.LastError();
        second = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, ui.ProcessId());
        ASSERT_NE(nullptr, second);
        // WAIT_TIMEOUT here means that the second program is alive, so its end after the block can
        // be put down to the driver's destructor.
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(second, 0));
    }
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(second, 0)) << "the program outlived its driver";
    DWORD code = 0;
    GetExitCodeProcess(second, &code);
    // This code tells a program ended by the driver from one that exited by itself.
    EXPECT_EQ(UiProcess::kTerminatedExitCode, code);
    CloseHandle(first);
    CloseHandle(second);
}

// ---- Against a running sample ----

class UiDriverTest : public ::testing::Test {
protected:
    // Starts a fresh sample for each test. The unusual exit code 3 is what TearDown expects back,
    // so the two must change together. A fatal failure here makes GoogleTest skip the test body
    // but still run TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(ui.Start(SamplePath(), "/exit=3")) << ui.LastError();
        main = ui.WaitForWindow(sample::kTitle);
        ASSERT_NE(nullptr, main) << ui.LastError();
    }

    // Skips the close when SetUp found no window, since main is then still null, or when the
    // program has already ended.
    void TearDown() override
    {
        // Each test ends the way a user would; the exit code proves the
        // program stayed sound throughout.
        if (main && ui.IsRunning()) {
            EXPECT_TRUE(ui.PostClose(main)) << ui.LastError();
            EXPECT_EQ(std::optional<DWORD>(3), ui.WaitForExit());
        }
    }

    // Looks the element up anew on each call. ASSERT macros cannot be used in a function that
    // returns a value, so a missing element is recorded as a failure with the window tree, and the
    // test continues with a null handle.
    HWND Tagged(const char* tag)
    {
        HWND window = ui.FindByTag(main, tag);
        EXPECT_NE(nullptr, window) << "no element " << tag << " in\n" << ui.DumpTree(main);
        return window;
    }
    // Reads the status element at the time of the call, so it must be called after the action
    // whose effect is checked.
    std::string Status() { return ui.TextOf(Tagged("-STA")); }

    UiDriver ui;
    HWND main = nullptr;
};

TEST_F(UiDriverTest, FindsTopWindowsByTitleAndClass)
{
    EXPECT_TRUE(Contains(ui.TopWindows(), main));
    // Without title or class any visible window of the program matches, and main is the only one
    // at this point.
    EXPECT_EQ(main, ui.FindTopWindow());
    EXPECT_EQ(main, ui.FindTopWindow("", sample::kClassName));
    EXPECT_EQ(main, ui.FindTopWindow(sample::kTitle, "fwdriversample"));
    EXPECT_EQ(nullptr, ui.FindTopWindow("Driver"));
    // Title and class must both match: the right title with the wrong class finds nothing.
    EXPECT_EQ(nullptr, ui.FindTopWindow(sample::kTitle, "Edit"));

    // A window of another program: this test's own.
    HWND own = CreateWindowExA(0, "Static", "Not the sample's", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    // The window belongs to the test process and is visible, so the searches limited to the
    // started program must pass over it while FindAnyTopWindow finds it.
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(nullptr, ui.FindTopWindow("Not the sample's"));
    EXPECT_FALSE(Contains(ui.TopWindows(), own));
    EXPECT_EQ(own, ui.FindAnyTopWindow("Not the sample's", "static"));
    EXPECT_EQ(main, ui.FindAnyTopWindow(sample::kTitle, sample::kClassName));
    DestroyWindow(own);
}

TEST_F(UiDriverTest, FindsEveryElementByItsTag)
{
    for (const sample::Child& child : sample::kChildren) {
        HWND window = ui.FindByTag(main, child.tag);
        // Fatal, because the checks below need a real window.
        ASSERT_NE(nullptr, window) << child.tag << "\n" << ui.DumpTree(main);
        EXPECT_EQ(child.id, ui.IdOf(window)) << child.tag;
        EXPECT_EQ(child.tag, ui.TagOf(window));
        EXPECT_TRUE(Contains(ui.Children(main), window)) << child.tag;
    }
    EXPECT_EQ("", ui.TagOf(main)) << "an untagged window";
}

TEST_F(UiDriverTest, FindsChildrenByIdClassAndText)
{
    struct Case {
        const char* how;
        std::function<HWND()> find;
        const char* tag;  // nullptr: nothing found
    };
    // The lambdas run only in the loop below. The class index counts from 0, so with two Edit
    // controls index 1 gives MAIL and index 2 gives nothing.
    const Case cases[] = {
        {"id", [&] { return ui.FindById(main, sample::kNews); }, "NEWS"},
        {"missing id", [&] { return ui.FindById(main, 999); }, nullptr},
        {"class in any case", [&] { return ui.FindByClass(main, "combobox"); }, "CTRY"},
        {"second of a class", [&] { return ui.FindByClass(main, "Edit", 1); }, "MAIL"},
        {"past the last of a class", [&] { return ui.FindByClass(main, "Edit", 2); }, nullptr},
        {"text with its mnemonic", [&] { return ui.FindByText(main, "&Apply"); }, "-APL"},
        {"text without the mnemonic", [&] { return ui.FindByText(main, "Apply"); }, nullptr},
        {"text of a static", [&] { return ui.FindByText(main, "Choose a country"); }, "-HNT"},
        {"unknown tag", [&] { return ui.FindByTag(main, "XXXX"); }, nullptr},
        {"short tag", [&] { return ui.FindByTag(main, "FNA"); }, nullptr},
        {"no root", [&] { return ui.FindByTag(nullptr, "FNAM"); }, nullptr},
    };
    for (const Case& c : cases) {
        HWND found = c.find();
        if (c.tag) {
            EXPECT_EQ(c.tag, ui.TagOf(found)) << c.how;
        } else {
            EXPECT_EQ(nullptr, found) << c.how << ": found " << ui.Describe(found);
        }
    }
    // Repeated because LastError holds a single reason, and lookups made after the short tag in
    // the loop may have replaced it.
    ui.FindByTag(main, "FNA");
    EXPECT_NE(std::string::npos, ui.LastError().find("four")) << ui.LastError();
}

TEST_F(UiDriverTest, ReadsTextsAndStates)
{
    EXPECT_EQ(sample::kTitle, ui.TextOf(main));
    EXPECT_EQ("Name:", ui.TextOf(Tagged("-LNM")));
    EXPECT_TRUE(ui.IsVisible(Tagged("-HNT")));
    EXPECT_TRUE(ui.IsEnabled(Tagged("FNAM")));
    EXPECT_FALSE(ui.IsEnabled(Tagged("MAIL")));
    EXPECT_EQ(BST_UNCHECKED, ui.CheckState(Tagged("NEWS")));

    HWND country = Tagged("CTRY");
    // No country is chosen at the start; this is the state that SelectCombo with -1 restores.
    EXPECT_EQ(-1, ui.ComboSelection(country));
    ASSERT_EQ(4, ui.ComboCount(country));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sample::kCountries[i], ui.ComboItemText(country, i)) << "item " << i;
    // Items are numbered 0 to 3, so 4 is the first index past the end: the read gives an empty
    // text and leaves a reason.
    EXPECT_EQ("", ui.ComboItemText(country, 4));
    EXPECT_NE("", ui.LastError());

    const std::string line = ui.Describe(Tagged("FNAM"));
    EXPECT_NE(std::string::npos, line.find("FNAM")) << line;
    EXPECT_NE(std::string::npos, ui.DumpTree(main).find("  ")) << "children are indented";
}

TEST_F(UiDriverTest, ReadsRectanglesInParentAndOnScreen)
{
    // The client area's top left corner in screen coordinates. Child positions count from there,
    // not from the window frame, so a child's screen position is this origin plus its layout
    // position.
    POINT origin = {0, 0};
    ClientToScreen(main, &origin);
    for (const sample::Child& child : sample::kChildren) {
        HWND window = Tagged(child.tag);
        const RECT inParent = ui.RectInParent(window);
        const RECT onScreen = ui.ScreenRect(window);
        EXPECT_EQ(child.x, inParent.left) << child.tag;
        EXPECT_EQ(child.y, inParent.top) << child.tag;
        // The right and bottom edges of a RECT lie just past the window, so they equal position
        // plus size with no correction by one.
        EXPECT_EQ(child.x + child.width, inParent.right) << child.tag;
        if (child.id != sample::kCountry) {  // a closed combo box is shorter than its drop-down
            EXPECT_EQ(child.y + child.height, inParent.bottom) << child.tag;
        }
        EXPECT_EQ(origin.x + child.x, onScreen.left) << child.tag;
        EXPECT_EQ(origin.y + child.y, onScreen.top) << child.tag;
    }
    const RECT frame = ui.ScreenRect(main);
    EXPECT_EQ(sample::kLeft, frame.left);
    EXPECT_EQ(sample::kTop, frame.top);
    // A top-level window has no parent to measure from, so both calls must give the same
    // rectangle.
    const RECT top = ui.RectInParent(main);
    EXPECT_TRUE(EqualRect(&frame, &top)) << "a top-level window is placed on the screen";
}

TEST_F(UiDriverTest, SetsAndTypesText)
{
    HWND name = Tagged("FNAM");
    ASSERT_TRUE(ui.SetText(name, "Smith")) << ui.LastError();
    EXPECT_EQ("Smith", ui.TextOf(name));
    // WM_SETTEXT leaves the caret at the start, as a user would find it.
    ASSERT_TRUE(ui.Key(name, VK_END)) << ui.LastError();
    // Characters go through the program's message loop; Windows-1252 bytes
    // arrive as themselves.
    ASSERT_TRUE(ui.Type(name, " J\xE9r\xF4me & Co.")) << ui.LastError();
    EXPECT_EQ("Smith J\xE9r\xF4me & Co.", ui.TextOf(name));
    // Each byte becomes a separate WM_CHAR, so Type leaves 300 messages in the queue. Reading the
    // text straight afterwards fails if Type returns before the program has worked through them.
    const std::string longText(300, 'x');
    // Clears the earlier text so that the edit afterwards holds nothing but the typed characters.
    ASSERT_TRUE(ui.SetText(name, "")) << ui.LastError();
    ASSERT_TRUE(ui.Type(name, longText)) << ui.LastError();
    EXPECT_EQ(longText, ui.TextOf(name)) << "every posted character is handled before Type returns";
}

TEST_F(UiDriverTest, ChecksAndSelectsAsAUserWould)
{
    ASSERT_TRUE(ui.Click(Tagged("NEWS"))) << ui.LastError();
    EXPECT_EQ(BST_CHECKED, ui.CheckState(Tagged("NEWS")));
    // MAIL starts disabled and the sample enables it when NEWS is checked, so this shows more than
    // a changed check mark.
    EXPECT_TRUE(ui.IsEnabled(Tagged("MAIL"))) << "the program saw the click";
    EXPECT_EQ(sample::kStatusNewsOn, Status());

    HWND country = Tagged("CTRY");
    ASSERT_TRUE(ui.SelectCombo(country, 1)) << ui.LastError();
    EXPECT_EQ(1, ui.ComboSelection(country));
    EXPECT_EQ("Belgium", ui.TextOf(country));
    EXPECT_EQ(std::string(sample::kStatusCountry) + "Belgium", Status()) << "the parent got CBN_SELCHANGE";
    // The hint to choose a country is hidden by the sample once one is chosen, and it returns when
    // the selection is cleared below.
    EXPECT_FALSE(ui.IsVisible(Tagged("-HNT")));

    ASSERT_TRUE(ui.SelectComboItem(country, "C\xF4te d'Ivoire")) << ui.LastError();
    EXPECT_EQ(2, ui.ComboSelection(country));
    EXPECT_EQ(std::string(sample::kStatusCountry) + "C\xF4te d'Ivoire", Status());

    EXPECT_FALSE(ui.SelectComboItem(country, "Nowhere"));
    // The valid indexes are 0 to 3. Both failed choices must leave the earlier selection, 2, in
    // place.
    EXPECT_FALSE(ui.SelectCombo(country, 4));
    EXPECT_EQ(2, ui.ComboSelection(country)) << "a failed choice changes nothing";

    // Windows answers CB_SETCURSEL with CB_ERR for index -1 even though the selection is cleared,
    // so success here cannot be judged from that answer alone.
    ASSERT_TRUE(ui.SelectCombo(country, -1)) << ui.LastError();
    EXPECT_EQ(-1, ui.ComboSelection(country));
    EXPECT_TRUE(ui.IsVisible(Tagged("-HNT")));
}

TEST_F(UiDriverTest, PressesAButtonEveryWay)
{
    struct Case {
        const char* how;
        std::function<bool(HWND apply)> press;
    };
    const Case cases[] = {
        {"BM_CLICK", [&](HWND apply) { return ui.Click(apply); }},
        {"mouse", [&](HWND apply) { return ui.MouseClick(apply); }},
        {"WM_COMMAND", [&](HWND apply) { return ui.SendCommand(main, sample::kApply, BN_CLICKED, apply); }},
    };
    // The same program serves all the cases, so the count carries on from one to the next: the
    // titles end in 1, 2 and 3.
    int count = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.press(Tagged("-APL"))) << c.how << ": " << ui.LastError();
        ++count;
        EXPECT_EQ(Pressed(count), ui.TextOf(main)) << c.how;
        EXPECT_EQ(sample::kStatusPressed + std::to_string(count), Status()) << c.how;
    }
    EXPECT_TRUE(ui.WaitForTitle(main, Pressed(count))) << ui.LastError();
    // No fourth press was made, so this title never comes and the wait must run out.
    EXPECT_FALSE(ui.WaitForTitle(main, Pressed(count + 1), 50));
    EXPECT_NE(std::string::npos, ui.LastError().find(Pressed(count))) << "the failure names the real title";
}

TEST_F(UiDriverTest, KeysWorkThroughTheProgramsDialogManager)
{
    // Type and Key without a window go to the focused window, so the focus has to be set first.
    ASSERT_TRUE(ui.Focus(Tagged("FNAM"))) << ui.LastError();
    ASSERT_TRUE(ui.Type("abc")) << ui.LastError();
    EXPECT_EQ("abc", ui.TextOf(Tagged("FNAM")));

    // The focus moves in the sample's tab order. Each step below starts from the control the
    // previous one reached, so the steps cannot be reordered.
    ASSERT_TRUE(ui.Key(VK_TAB)) << ui.LastError();
    EXPECT_EQ(Tagged("NEWS"), ui.FocusedWindow()) << ui.Describe(ui.FocusedWindow());
    ASSERT_TRUE(ui.Key(VK_SPACE)) << ui.LastError();
    EXPECT_EQ(BST_CHECKED, ui.CheckState(Tagged("NEWS")));
    EXPECT_TRUE(ui.IsEnabled(Tagged("MAIL")));

    // The dialog manager skips disabled controls, so this stop exists only because Space has just
    // checked NEWS and so enabled MAIL.
    ASSERT_TRUE(ui.Key(VK_TAB));
    EXPECT_EQ(Tagged("MAIL"), ui.FocusedWindow()) << "the edit enabled by the check box takes its turn";
    ASSERT_TRUE(ui.Key(VK_TAB));
    EXPECT_EQ(Tagged("CTRY"), ui.FocusedWindow()) << ui.Describe(ui.FocusedWindow());
    // From no selection the first Down chooses index 0 and the second index 1, Belgium.
    ASSERT_TRUE(ui.Key(VK_DOWN));
    ASSERT_TRUE(ui.Key(VK_DOWN));
    EXPECT_EQ(1, ui.ComboSelection(Tagged("CTRY")));
    EXPECT_EQ(std::string(sample::kStatusCountry) + "Belgium", Status());

    // The focus is still in the combo box, so the press comes from the dialog manager's handling
    // of Enter and not from the button's own.
    ASSERT_TRUE(ui.Key(VK_RETURN));
    EXPECT_EQ(Pressed(1), ui.TextOf(main)) << "Enter presses the default button";
    ASSERT_TRUE(ui.Key(VK_ESCAPE));
    EXPECT_EQ(sample::kStatusCancelled, Status());

    // The focus is set directly because posted keys cannot step backwards with Shift+Tab.
    ASSERT_TRUE(ui.Focus(Tagged("-APL"))) << ui.LastError();
    ASSERT_TRUE(ui.Key(Tagged("-APL"), VK_SPACE));
    EXPECT_EQ(Pressed(2), ui.TextOf(main)) << "Space presses the focused button";
}

TEST_F(UiDriverTest, ASecondWindowComesAndGoes)
{
    EXPECT_EQ(nullptr, ui.FindTopWindow(sample::kDetailsTitle));
    ASSERT_TRUE(ui.SendCommand(main, sample::kShowDetails)) << ui.LastError();
    HWND details = ui.WaitForWindow(sample::kDetailsTitle);
    ASSERT_NE(nullptr, details) << ui.LastError();
    EXPECT_TRUE(Contains(ui.TopWindows(), details));
    // The exact title still finds the main window while a second one of the same program is open.
    EXPECT_EQ(main, ui.FindTopWindow(sample::kTitle));
    // An owned window has an owner, not a parent, so its position must not be converted to the
    // main window's client coordinates.
    const RECT onScreen = ui.ScreenRect(details);
    const RECT inParent = ui.RectInParent(details);
    EXPECT_TRUE(EqualRect(&onScreen, &inParent)) << "an owned window is still placed on the screen";
    EXPECT_EQ(sample::kLeft + 40, onScreen.left);

    ASSERT_TRUE(ui.PostClose(details)) << ui.LastError();
    EXPECT_TRUE(ui.WaitForWindowGone(details)) << ui.LastError();
    EXPECT_EQ(nullptr, ui.FindTopWindow(sample::kDetailsTitle));
    EXPECT_TRUE(ui.IsRunning()) << "closing the second window leaves the program running";

    EXPECT_EQ(nullptr, ui.WaitForWindow("Never shown", "", 50));
    EXPECT_NE(std::string::npos, ui.LastError().find(sample::kTitle)) << "the failure lists the windows there are";
    // The main window is still shown, so this wait has to end by its time-out.
    EXPECT_FALSE(ui.WaitForWindowGone(main, 50));
}

TEST_F(UiDriverTest, WaitsEndAtTheirBound)
{
    EXPECT_FALSE(ui.WaitUntil([] { return false; }, 50));
    // Counts the calls of the condition. Exactly 3 shows that polling goes on while it is false
    // and that it is not called again once it has held.
    int polls = 0;
    EXPECT_TRUE(ui.WaitUntil([&] { return ++polls == 3; }));
    EXPECT_EQ(3, polls);
    EXPECT_TRUE(ui.Settle());
    EXPECT_EQ(nullptr, ui.WaitForTag(main, "NONE", 50));
    EXPECT_EQ(Tagged("FNAM"), ui.WaitForTag(main, "FNAM"));
}

TEST_F(UiDriverTest, ActionsOnAMissingWindowFailWithAReason)
{
    // Will hold the handle of a closed window. Such a handle is not null, so a plain null check in
    // the driver does not catch it.
    HWND gone = nullptr;
    {
        ASSERT_TRUE(ui.SendCommand(main, sample::kShowDetails));
        gone = ui.WaitForWindow(sample::kDetailsTitle);
        ASSERT_TRUE(ui.PostClose(gone));
        ASSERT_TRUE(ui.WaitForWindowGone(gone));
    }
    struct Case {
        const char* what;
        std::function<bool(HWND)> act;
    };
    const Case cases[] = {
        {"SetText", [&](HWND w) { return ui.SetText(w, "x"); }},
        {"Type", [&](HWND w) { return ui.Type(w, "x"); }},
        {"Key", [&](HWND w) { return ui.Key(w, VK_TAB); }},
        {"Click", [&](HWND w) { return ui.Click(w); }},
        {"MouseClick", [&](HWND w) { return ui.MouseClick(w); }},
        {"SelectCombo", [&](HWND w) { return ui.SelectCombo(w, 0); }},
        {"Focus", [&](HWND w) { return ui.Focus(w); }},
        {"SendCommand", [&](HWND w) { return ui.SendCommand(w, 1); }},
        {"PostClose", [&](HWND w) { return ui.PostClose(w); }},
    };
    // The cast gives both list elements the type HWND; a bare nullptr beside gone would leave the
    // list's type undeducible.
    for (HWND window : {static_cast<HWND>(nullptr), gone}) {
        for (const Case& c : cases) {
            EXPECT_FALSE(c.act(window)) << c.what;
            EXPECT_NE("", ui.LastError()) << c.what;
        }
    }
    // Only the closed window is tried, because a null window asks SaveScreenshot for the whole
    // screen. A window that no longer exists must fail instead of falling back to that.
    EXPECT_FALSE(ui.SaveScreenshot(UiDriver::ArtifactDirectory("driver") + "gone.bmp", gone));
    // Reads have no success flag: an empty text or -1 is their sign of failure.
    EXPECT_EQ("", ui.TextOf(gone));
    EXPECT_EQ(-1, ui.CheckState(gone));
    EXPECT_EQ(-1, ui.ComboSelection(gone));
}

TEST_F(UiDriverTest, SavesTheWindowAndTheScreenAsBitmaps)
{
    // The point of the sample's own background, on the screen.
    POINT back = {sample::kBackgroundX, sample::kBackgroundY};
    // Turns the point from client into screen coordinates, the common base for both pictures
    // below.
    ClientToScreen(main, &back);
    const RECT frame = ui.ScreenRect(main);

    ASSERT_TRUE(ui.SetText(Tagged("FNAM"), "Smith"));
    ASSERT_TRUE(ui.Click(Tagged("NEWS")));
    ASSERT_TRUE(ui.SelectCombo(Tagged("CTRY"), 2));
    const std::string folder = UiDriver::ArtifactDirectory("driver");
    // With an empty folder the file names below would be relative and the pictures would land in
    // the working directory.
    ASSERT_NE("", folder);
    const std::string windowShot = folder + "sample-window.bmp";
    ASSERT_TRUE(ui.SaveScreenshot(windowShot, main)) << ui.LastError();
    const Bitmap window = LoadBitmap(windowShot);
    // 54 bytes are the two BMP headers, 14 and 40 bytes. The checks below index into them, so a
    // missing or cut file has to stop the test here.
    ASSERT_GT(window.bytes.size(), 54u) << windowShot;
    EXPECT_EQ('B', window.bytes[0]);
    EXPECT_EQ('M', window.bytes[1]);
    EXPECT_EQ(window.bytes.size(), window.Read32(2)) << "the file size in the header";
    EXPECT_EQ(24, window.BitsPerPixel());
    EXPECT_EQ(frame.right - frame.left, window.Width());
    EXPECT_EQ(frame.bottom - frame.top, window.Height());
    // The picture covers the whole window with its frame, so the point is counted from the frame's
    // corner: with the frame at 100 and the point at 130 on the screen, it is column 30.
    EXPECT_EQ(kBackground, window.Pixel(back.x - frame.left, back.y - frame.top));

    const std::string screenShot = folder + "screen.bmp";
    ASSERT_TRUE(ui.SaveScreenshot(screenShot)) << ui.LastError();
    const Bitmap screen = LoadBitmap(screenShot);
    ASSERT_GT(screen.bytes.size(), 54u) << screenShot;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.Width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.Height());
    // The picture of the screen starts at screen position 0, 0, so the point is used as it is.
    EXPECT_EQ(kBackground, screen.Pixel(back.x, back.y));

    // The subfolder does not exist, and SaveScreenshot is expected to fail rather than create it.
    EXPECT_FALSE(ui.SaveScreenshot(folder + "no such folder\\shot.bmp"));
    EXPECT_NE("", ui.LastError());
}
