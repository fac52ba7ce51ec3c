// The shipped wizard registering on paper: filled in, the fax or mail
// form chosen, Register, the Print dialog answered; the page read back
// from the PDF the printer made, the status stored and the page shown.
// Run by with-printer.sh (pdf for the printed runs, none for the case
// without a printer).
#include "PdfPage.h"
#include "RegStatusWriter.h"
#include "ShippedWizardWalk.h"
#include "UiDriver.h"
#include "Win32ProfileStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kPointsPerUnit = 0.72;
constexpr double kLinePitch = 18 * kPointsPerUnit;
constexpr double kToleranceX = 3.0;
constexpr double kTolerance = 4.0;
constexpr double kSpacingTolerance = 0.3;
constexpr char kDocument[] = "Registration_Form";

class PrintedFormWizard : public ::testing::Test {
protected:
    UiDriver ui;
    HWND wizard = nullptr;
    std::string work;
    // The shipped wizard's test build: its pages and libraries, with the
    // hook through which the purchase date is set (its popups are menus).
    std::string program = UiDriver::ProgramDirectory() + "test\\BRV2.exe";
    // A last name of this run only, to tell its page from any other.
    std::string lastName;

    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = UiDriver::ArtifactDirectory(std::string("print-wizard-") + info->name());
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, sizeof windows);
        DeleteFileA((std::string(windows) + "\\Formwell.dat").c_str());
        Win32ProfileStore().WriteString(RegStatusWriter::kSection, "BRV2", "");
        char name[32];
        wsprintfA(name, "Lee%lu", GetTickCount() % 100000);
        lastName = name;
        UiDriver::UseUnmanagedWindows("BRV2.exe");
    }

    HWND Tag(const char* tag) { return ui.FindByTag(wizard, tag); }
    HWND Visible(const char* tag)
    {
        for (HWND w : ui.Children(wizard))
            if (ui.TagOf(w) == tag && ui.IsVisible(w))
                return w;
        return nullptr;
    }
    std::string Page()
    {
        for (const char* p : {"-RGM", "-INT", "-PER", "-SAF", "-REG", "-BYB"})
            if (Visible(p))
                return p;
        return "none";
    }
    void Press(const char* tag)
    {
        HWND b = Visible(tag);
        ASSERT_NE(nullptr, b) << tag << "\n" << ui.DumpTree(wizard);
        ASSERT_TRUE(ui.Click(b)) << ui.LastError();
        ui.Settle();
    }
    void Shot(const std::string& name) { ui.SaveScreenshot(work + name + ".bmp"); }

    char Status()
    {
        std::string text;
        Win32ProfileStore().ReadString(RegStatusWriter::kSection, "BRV2", &text);
        return text.empty() ? '?' : text[0];
    }

    // From the method page to the registration page with good answers,
    // then the printed method of radio button tag chosen.
    void FillInAndChoose(const char* method)
    {
        ASSERT_TRUE(ui.Start(program, "", work)) << ui.LastError();
        wizard = ui.WaitForWindow();
        ASSERT_NE(nullptr, wizard) << ui.LastError();
        std::string why;
        ASSERT_TRUE(WalkShippedWizardToRegister(ui, wizard, &why, lastName)) << why;
        ASSERT_EQ("-REG", Page());
        ui.MouseClick(Tag(";OTH"));
        ui.Settle();
        ui.MouseClick(Tag(method));
        ui.Settle();
        ASSERT_EQ(BST_CHECKED, ui.CheckState(Tag(method))) << method;
        Shot("register-page");
    }

    // Presses Register and answers the Print dialog with button.
    void RegisterAndAnswer(int button)
    {
        HWND b = Visible("-RGS");
        ASSERT_NE(nullptr, b);
        ASSERT_TRUE(ui.Click(b)) << ui.LastError();
        HWND dialog = ui.WaitForWindow("Print", "#32770", 20000);
        ASSERT_NE(nullptr, dialog) << "no Print dialog: " << ui.LastError();
        ui.Settle();
        ui.SaveScreenshot(work + "print-dialog.bmp", dialog);
        ASSERT_TRUE(ui.SendCommand(dialog, button)) << ui.LastError();
        ASSERT_TRUE(ui.WaitForWindowGone(dialog, 10000));
        ui.Settle();
    }

    // This run's page: the PDF named after the form whose text carries
    // this run's last name; kept with a picture under the artefacts.
    std::vector<PdfPage> PrintedPages(const std::string& artifactName)
    {
        std::vector<PdfPage> pages;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 60000) {
            for (const std::string& pdf : PdfsNamed(kDocument)) {
                std::vector<PdfPage> read;
                std::string error;
                if (!ReadPdf(pdf, &read, &error))
                    continue;
                bool ours = false;
                for (const PdfPage& page : read)
                    ours = ours || FindWord(page, lastName);
                if (!ours)
                    continue;
                const std::string kept = work + artifactName + ".pdf";
                DeleteFileA(kept.c_str());
                MoveFileA(pdf.c_str(), kept.c_str());
                EXPECT_TRUE(RenderPdfPages(kept, work + artifactName, &error)) << error;
                return read;
            }
            Sleep(200);
        }
        ADD_FAILURE() << "no PDF with " << lastName << " came";
        return pages;
    }

    // The record's lines: bracketed tags of the listing, in reading order
    // (column by column, top to bottom), from top points down.
    static std::vector<PdfWord> Tags(const PdfPage& page, double top)
    {
        std::vector<PdfWord> tags;
        for (const PdfWord& w : page.words)
            if (w.text.size() == 6 && w.text.front() == '<' && w.text.back() == '>' && w.yMin > top - kTolerance)
                tags.push_back(w);
        std::sort(tags.begin(), tags.end(), [](const PdfWord& a, const PdfWord& b) {
            if (std::fabs(a.xMin - b.xMin) > 20)
                return a.xMin < b.xMin;
            return a.yMin < b.yMin;
        });
        return tags;
    }

    // The listing from top (in points) down: no program's own tag, the first
    // column's lines 0.18 inch apart without a gap, and, where it is full
    // (lastSlot + 1 lines), the next line at the top of the second column.
    static void ExpectListing(const PdfPage& page, double top, int lastSlot)
    {
        std::vector<PdfWord> tags = Tags(page, top);
        ASSERT_GT(tags.size(), 10u);
        EXPECT_TRUE(std::any_of(tags.begin(), tags.end(), [](const PdfWord& w) { return w.text == "<LNAM>"; }));
        EXPECT_NEAR(50 * kPointsPerUnit, tags[0].xMin, kToleranceX);
        EXPECT_NEAR(top, tags[0].yMin, kTolerance);
        for (const PdfWord& tag : tags) {
            const char first = tag.text[1];
            EXPECT_FALSE(first == '_' || first == ';' || (first >= 'a' && first <= 'z')) << tag.text;
        }
        // Every line of column 1, wrapped continuations included.
        std::vector<double> rows;
        for (const PdfWord& w : page.words)
            if (w.xMin < 200 && w.yMin > top - kTolerance && w.yMin < 720 &&
                (rows.empty() || std::none_of(rows.begin(), rows.end(),
                                              [&](double y) { return std::fabs(y - w.yMin) < 1; })))
                rows.push_back(w.yMin);
        std::sort(rows.begin(), rows.end());
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_NEAR(kLinePitch, rows[i] - rows[i - 1], kSpacingTolerance) << "line " << i;
        bool secondColumn = false;
        for (const PdfWord& tag : tags)
            if (std::fabs(tag.xMin - 300 * kPointsPerUnit) < kToleranceX) {
                if (!secondColumn) {
                    EXPECT_NEAR(top, tag.yMin, kTolerance) << "second column's first line " << tag.text;
                }
                secondColumn = true;
            }
        if (secondColumn) {
            EXPECT_EQ(static_cast<std::size_t>(lastSlot + 1), rows.size());
        } else {
            EXPECT_LE(rows.size(), static_cast<std::size_t>(lastSlot + 1));
        }
    }

    void ExpectRegisteredOnPaper()
    {
        EXPECT_TRUE(ui.WaitUntil([&] { return Status() == 'B'; }, 10000)) << "status " << Status();
        EXPECT_TRUE(ui.WaitUntil([&] { return Page() == "-BYB"; }, 10000)) << Page();
        Shot("success-page");
        Press("-QTB");
        EXPECT_EQ(0u, ui.WaitForExit().value_or(99));
    }

    void ExpectNotRegistered()
    {
        ui.Settle();
        EXPECT_EQ('F', Status());
        EXPECT_EQ("-REG", Page());
        // Nothing lost: the answers are still there for another try.
        EXPECT_EQ(lastName, ui.TextOf(Tag("LNAM")));
        Shot("still-on-register-page");
    }
};

TEST_F(PrintedFormWizard, FaxFormPrintsTheRecordUnderItsNotices)
{
    ASSERT_NO_FATAL_FAILURE(FillInAndChoose(";FBR"));
    ASSERT_NO_FATAL_FAILURE(RegisterAndAnswer(IDOK));
    std::vector<PdfPage> pages = PrintedPages("fax-form");
    ASSERT_EQ(1u, pages.size());
    const PdfPage& page = pages[0];
    // The three notices centred at the top, 0.30, 0.48 and 0.66 inch down.
    const char* firstWords[3] = {"Please", "Receiving", "Do"};
    const int noticeY[3] = {30, 48, 66};
    for (int i = 0; i < 3; ++i) {
        std::vector<PdfWord> line = WordsAt(page, noticeY[i] * kPointsPerUnit, kTolerance);
        ASSERT_FALSE(line.empty()) << "notice " << i + 1;
        EXPECT_EQ(firstWords[i], line.front().text);
        EXPECT_NEAR(420 * kPointsPerUnit, (line.front().xMin + line.back().xMax) / 2, 10.0) << "notice " << i + 1;
    }
    ExpectListing(page, 100 * kPointsPerUnit, 48);
    ExpectRegisteredOnPaper();
}

TEST_F(PrintedFormWizard, MailFormIsASelfMailer)
{
    ASSERT_NO_FATAL_FAILURE(FillInAndChoose(";BRR"));
    ASSERT_NO_FATAL_FAILURE(RegisterAndAnswer(IDOK));
    std::vector<PdfPage> pages = PrintedPages("mail-form");
    ASSERT_EQ(1u, pages.size());
    const PdfPage& page = pages[0];
    const PdfWord* address = FindWord(page, "Brightvale");
    ASSERT_NE(nullptr, address);
    EXPECT_NEAR(300 * kPointsPerUnit, address->xMin, kToleranceX);
    EXPECT_NEAR(160 * kPointsPerUnit, address->yMin, kTolerance);
    for (const char* text : {"Place", "Postage", "Here"}) {
        const PdfWord* word = FindWord(page, text);
        ASSERT_NE(nullptr, word) << text;
        EXPECT_GE(word->xMin, 650 * kPointsPerUnit) << text;
        EXPECT_LE(word->xMax, 725 * kPointsPerUnit + kToleranceX) << text;
        EXPECT_LE(word->yMax, 120 * kPointsPerUnit) << text;
    }
    std::vector<double> folds;
    for (const PdfWord& w : page.words)
        if (w.text == "Fold")
            folds.push_back(w.yMin);
    ASSERT_EQ(2u, folds.size());
    std::sort(folds.begin(), folds.end());
    EXPECT_NEAR(371 * kPointsPerUnit, folds[0], kTolerance);  // one third of 11 inches
    EXPECT_NEAR(737 * kPointsPerUnit, folds[1], kTolerance);  // two thirds
    ExpectListing(page, 370 * kPointsPerUnit, 33);
    ExpectRegisteredOnPaper();
}

TEST_F(PrintedFormWizard, CancellingThePrintDialogLeavesItUnsent)
{
    ASSERT_NO_FATAL_FAILURE(FillInAndChoose(";FBR"));
    ASSERT_NO_FATAL_FAILURE(RegisterAndAnswer(IDCANCEL));
    ExpectNotRegistered();
    Sleep(3000);  // what a print would have taken to arrive
    for (const std::string& pdf : PdfsNamed(kDocument)) {
        std::vector<PdfPage> read;
        std::string error;
        if (ReadPdf(pdf, &read, &error)) {
            EXPECT_EQ(nullptr, FindWord(read[0], lastName)) << pdf;
        }
    }
}

// Run without a printer: the message about it is answered.
class PrintedFormWizardWithoutPrinter : public PrintedFormWizard {};

TEST_F(PrintedFormWizardWithoutPrinter, SaysSoAndLeavesItUnsent)
{
    ASSERT_NO_FATAL_FAILURE(FillInAndChoose(";BRR"));
    HWND b = Visible("-RGS");
    ASSERT_NE(nullptr, b);
    ASSERT_TRUE(ui.Click(b));
    UiDriver::MessageBoxInfo box = ui.WaitForMessageBox(wizard, 20000);
    ASSERT_NE(nullptr, box.window) << "no message about the printer";
    std::string lower = box.text;
    CharLowerA(&lower[0]);
    EXPECT_NE(std::string::npos, lower.find("printer")) << box.text;
    EXPECT_NE(std::string::npos, lower.find("install")) << box.text;
    ui.SaveScreenshot(work + "no-printer-message.bmp", box.window);
    ui.Click(ui.FindByClass(box.window, "Button"));
    ASSERT_TRUE(ui.WaitForWindowGone(box.window));
    ExpectNotRegistered();
}

}  // namespace
