// The print view printing for real: the Print dialog answered as a user
// would, the page sent through CUPS into a PDF and read back with its
// positions. Run by with-printer.sh, which provides the printer.
#include "CDibWnd.h"
#include "CPrintMeDoc.h"
#include "CPrintMeView.h"
#include "FieldList.h"
#include "KvStringTable.h"
#include "PdfPage.h"
#include "PrintLayout.h"
#include "PrintViewPrinter.h"
#include "Screenshot.h"
#include "StringTableMgr.h"
#include "UiDriver.h"

#include <gtest/gtest.h>
#include <winspool.h>

#include <atomic>
#include <mutex>
#include <cmath>
#include <thread>

namespace {

constexpr double kPointsPerUnit = 0.72;  // a logical unit is 1/100 inch
// Where text lands against where it was put. Down, pdftotext boxes the glyphs, which start a little below
// the top of the character cell that TextOut places: a bias of the font,
// far under a line's 12.96 points.
// The printing path scales the page by a few parts in a thousand.
constexpr double kToleranceX = 3.0;
constexpr double kTolerance = 4.0;
// Lines of one column against each other: the same font, so no bias.
constexpr double kSpacingTolerance = 0.3;

std::string ArtifactFolder()
{
    return UiDriver::ArtifactDirectory("print");
}

// Answers the first dialog of this process that appears: remembers its
// caption and texts, keeps a picture of it, then presses the button.
class DialogAnswer {
public:
    explicit DialogAnswer(int button, const std::string& shotName = "") : button_(button), shotName_(shotName)
    {
        worker_ = std::thread([this] { Run(); });
    }
    ~DialogAnswer()
    {
        stop_ = true;
        worker_.join();
    }
    void Wait()
    {
        stop_ = true;
        worker_.join();
        worker_ = std::thread([] {});
    }
    // The first dialog's caption and texts; how many came up.
    std::string caption;
    std::string texts;
    std::string lastTexts;
    bool seen = false;
    int count = 0;

private:
    static BOOL CALLBACK Collect(HWND child, LPARAM param)
    {
        char text[512];
        char cls[64];
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0)
            *reinterpret_cast<std::string*>(param) += std::string(text) + "\n";
        return TRUE;
    }

    static BOOL CALLBACK Match(HWND window, LPARAM param)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        char cls[16];
        GetClassNameA(window, cls, sizeof cls);
        if (pid == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpA(cls, "#32770") == 0) {
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        }
        return TRUE;
    }

    HWND Find() const
    {
        HWND found = nullptr;
        EnumWindows(Match, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    void Run()
    {
        // Every dialog that comes up while the print runs is answered.
        HWND answered = nullptr;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 30000) {
            HWND dialog = Find();
            if (dialog && dialog != answered) {
                Sleep(300);  // let it paint before the picture
                char text[256];
                GetWindowTextA(dialog, text, sizeof text);
                std::string found;
                EnumChildWindows(dialog, Collect, reinterpret_cast<LPARAM>(&found));
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (count == 0) {
                        caption = text;
                        texts = found;
                    }
                    lastTexts = found;
                    ++count;
                    seen = true;
                }
                if (!shotName_.empty()) {
                    RECT r;
                    GetWindowRect(dialog, &r);
                    Screenshot::Save(ArtifactFolder() + shotName_, r);
                }
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
                answered = dialog;
            }
            if (stop_)
                return;
            Sleep(50);
        }
    }

    int button_;
    std::string shotName_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::thread worker_;
};

class PrintView : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::Window::RegisterClass("PrintTestFrame");
        frame = CreateWindowExA(0, "PrintTestFrame", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, frame);
        view = std::make_unique<CPrintMeView>(&document);
        ASSERT_TRUE(view->Create(frame));
        char title[64];
        wsprintfA(title, "FormwellTest-%lu-%lu", GetCurrentProcessId(), GetTickCount());
        document.SetTitle(title);
    }
    void TearDown() override
    {
        view.reset();
        if (frame)
            DestroyWindow(frame);
    }

    // The one PDF the printer made of this test's document, read back; a
    // picture of each page is kept with the artefacts.
    std::vector<PdfPage> ReadPrinted(const std::string& artifactName)
    {
        std::vector<PdfPage> pages;
        const std::string pdf = WaitForPdf(document.Title(), 60000);
        EXPECT_FALSE(pdf.empty()) << "no PDF named " << document.Title() << " in " << PdfFolder();
        if (pdf.empty())
            return pages;
        const std::string kept = ArtifactFolder() + artifactName + ".pdf";
        DeleteFileA(kept.c_str());
        EXPECT_TRUE(MoveFileA(pdf.c_str(), kept.c_str())) << pdf;
        std::string error;
        EXPECT_TRUE(ReadPdf(kept, &pages, &error)) << error;
        EXPECT_TRUE(RenderPdfPages(kept, ArtifactFolder() + artifactName, &error)) << error;
        return pages;
    }

    // Where the printer's printable area begins on the sheet, in points.
    static POINT PrintableOffset(double* xPoints, double* yPoints)
    {
        char name[256];
        DWORD size = sizeof name;
        *xPoints = *yPoints = 0;
        POINT none = {0, 0};
        if (!GetDefaultPrinterA(name, &size))
            return none;
        HDC dc = CreateDCA("WINSPOOL", name, nullptr, nullptr);
        if (!dc)
            return none;
        *xPoints = GetDeviceCaps(dc, PHYSICALOFFSETX) * 72.0 / GetDeviceCaps(dc, LOGPIXELSX);
        *yPoints = GetDeviceCaps(dc, PHYSICALOFFSETY) * 72.0 / GetDeviceCaps(dc, LOGPIXELSY);
        DeleteDC(dc);
        return none;
    }

    // Expects a word at the logical position (x, y), its top left.
    void ExpectWordAt(const PdfPage& page, const std::string& text, int x, int y)
    {
        double offX, offY;
        PrintableOffset(&offX, &offY);
        const double wantX = offX + x * kPointsPerUnit;
        const double wantY = offY - y * kPointsPerUnit;
        const PdfWord* best = nullptr;
        for (const PdfWord& word : page.words) {
            if (word.text != text)
                continue;
            if (!best || std::fabs(word.yMin - wantY) + std::fabs(word.xMin - wantX) <
                             std::fabs(best->yMin - wantY) + std::fabs(best->xMin - wantX))
                best = &word;
        }
        ASSERT_NE(nullptr, best) << "no word \"" << text << "\" on the page";
        EXPECT_NEAR(wantX, best->xMin, kToleranceX) << text << " left edge";
        EXPECT_NEAR(wantY, best->yMin, kTolerance) << text << " top edge";
    }

    HWND frame = nullptr;
    CPrintMeDoc document;
    std::unique_ptr<CPrintMeView> view;
};

// A record as the wizard hands it: the program's own fields among the
// printed ones, an empty value, a text that wraps, and enough fields that
// the listing reaches its second column.
FieldList SampleRecord()
{
    FieldList list;
    list.Set("PROD", "BRV2");
    list.Set(";MTH", ";FMR");
    list.Set("LNAM", "Smith");
    list.Set("_CAL", "5550127");
    list.Set("FNAM", "Jo");
    list.Set("dlpr", "1");
    list.Set("FAXN", "");
    list.Set("COMM", "Bought at the corner shop on the way home from the office last Tuesday");
    for (int i = 0; i < 55; ++i) {
        char tag[5], value[16];
        wsprintfA(tag, "N%03d", i);
        wsprintfA(value, "value%d", i);
        list.Set(tag, value);
    }
    return list;
}

// The bracketed tags on the page in reading order: column by column, top
// to bottom.
std::vector<PdfWord> TagWords(const PdfPage& page)
{
    std::vector<PdfWord> tags;
    for (const PdfWord& word : page.words)
        if (word.text.size() == 6 && word.text.front() == '<' && word.text.back() == '>')
            tags.push_back(word);
    std::sort(tags.begin(), tags.end(), [](const PdfWord& a, const PdfWord& b) {
        if (std::fabs(a.xMin - b.xMin) > 20)
            return a.xMin < b.xMin;
        return a.yMin < b.yMin;
    });
    return tags;
}

TEST_F(PrintView, IsHiddenWithItsBitmapWindowAndIsTheLiveView)
{
    EXPECT_EQ(view.get(), CPrintMeView::Live());
    EXPECT_FALSE(IsWindowVisible(view->Handle()));
    CDibWnd* bitmap = view->BitmapWindow();
    ASSERT_NE(nullptr, bitmap);
    HWND child = GetDlgItem(view->Handle(), 333);
    EXPECT_EQ(bitmap->Handle(), child);
    char name[16] = {};
    GetWindowTextA(child, name, sizeof name);
    EXPECT_STREQ("BMap", name);
    RECT r;
    GetClientRect(child, &r);
    EXPECT_EQ(582, r.right);
    EXPECT_EQ(529, r.bottom);
    EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_CHILD);

    view.reset();
    EXPECT_EQ(nullptr, CPrintMeView::Live());
    PrintViewPrinter printer;
    EXPECT_FALSE(printer.PrintForm(0));
}

TEST_F(PrintView, FaxFormListsTheRecordUnderItsNotices)
{
    FieldList record = SampleRecord();
    PrintViewPrinter printer;  // as the dispatch reaches the view
    printer.SetFieldList(&record);
    DialogAnswer answer(IDOK, "fax-print-dialog.bmp");
    EXPECT_TRUE(printer.PrintForm(0));
    answer.Wait();
    printer.SetFieldList(nullptr);
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ("Print", answer.caption);
    EXPECT_FALSE(view->Cancelled());
    EXPECT_FALSE(view->Mailer());

    std::vector<PdfPage> pages = ReadPrinted("fax-form");
    ASSERT_EQ(1u, pages.size());
    const PdfPage& page = pages[0];
    EXPECT_NEAR(612, page.width, 1);  // US Letter
    EXPECT_NEAR(792, page.height, 1);

    // The notices, centred on 4.20 inches, 0.30, 0.48 and 0.66 inch down.
    double offX, offY;
    PrintableOffset(&offX, &offY);
    const char* firstWords[3] = {"Please", "Receiving", "Do"};
    for (int i = 0; i < 3; ++i) {
        std::vector<PdfWord> line =
            WordsAt(page, offY - PrintLayout::kNoticeY[i] * kPointsPerUnit, kTolerance);
        ASSERT_FALSE(line.empty()) << "notice line " << i + 1;
        EXPECT_EQ(firstWords[i], line.front().text) << "notice line " << i + 1;
        // The driver centres with its own measure of the line, which is a
        // little off the embedded font's: within 0.14 inch.
        const double centre = (line.front().xMin + line.back().xMax) / 2;
        EXPECT_NEAR(offX + PrintLayout::kNoticeX * kPointsPerUnit, centre, 10.0) << "notice line " << i + 1;
    }

    // Every tag where the layout put it, in list order, none of the
    // program's own.
    std::vector<PrintedPage> layout = ListRecord(&record, PrintLayout::kFaxListing);
    ASSERT_EQ(1u, layout.size());
    std::vector<std::string> wanted;
    std::vector<int> wantedY;
    for (const TextPlacement& line : layout[0]) {
        if (line.text[0] != '<')
            continue;
        const std::string tag = line.text.substr(0, 6);
        wanted.push_back(tag);
        wantedY.push_back(line.y);
        ExpectWordAt(page, tag, line.x, line.y);
    }
    std::vector<PdfWord> tags = TagWords(page);
    ASSERT_EQ(wanted.size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(wanted[i], tags[i].text) << "tag " << i;
        const char first = tags[i].text[1];
        EXPECT_FALSE(first == '_' || first == ';' || (first >= 'a' && first <= 'z')) << tags[i].text;
        if (i > 0 && std::fabs(tags[i].xMin - tags[i - 1].xMin) < 1) {
            EXPECT_NEAR((wantedY[i - 1] - wantedY[i]) * kPointsPerUnit, tags[i].yMin - tags[i - 1].yMin,
                        kSpacingTolerance)
                << tags[i - 1].text << " to " << tags[i].text;
        }
    }
    // 1.00 inch down, 0.18 inch apart; the 50th line starts the second column.
    ExpectWordAt(page, "<PROD>", 50, -100);
    ExpectWordAt(page, "<LNAM>", 50, -118);
    ASSERT_GE(layout[0].size(), 50u);
    EXPECT_EQ(300, layout[0][49].x);
    EXPECT_EQ(-100, layout[0][49].y);
    EXPECT_NE(nullptr, FindWord(page, "Tuesday"));
}

TEST_F(PrintView, MailerCarriesAddressPostageFoldsAndTape)
{
    FieldList record = SampleRecord();
    view->SetFieldList(&record);
    DialogAnswer answer(IDOK);
    EXPECT_TRUE(view->PrintForm(1));
    answer.Wait();
    view->SetFieldList(nullptr);
    EXPECT_TRUE(view->Mailer());
#ifdef FW_PRINT_TEST_ARTWORK
    const std::string name = "mail-form";
#else
    const std::string name = "mail-form-drawn-tape";
#endif
    std::vector<PdfPage> pages = ReadPrinted(name);
    ASSERT_EQ(1u, pages.size());
    const PdfPage& page = pages[0];
    double offX, offY;
    PrintableOffset(&offX, &offY);

    // The address, line by line from the box's top left, in the 12-point font.
    const char* addressStarts[] = {"Brightvale", "Attn:", "127", "Localhost,"};
    double lastTop = 0;
    for (const char* start : addressStarts) {
        const PdfWord* word = FindWord(page, start);
        ASSERT_NE(nullptr, word) << start;
        EXPECT_NEAR(offX + 300 * kPointsPerUnit, word->xMin, kToleranceX) << start;
        EXPECT_GT(word->yMin, lastTop) << start;
        EXPECT_LT(word->yMax, offY + 310 * kPointsPerUnit) << start;
        lastTop = word->yMin;
    }
    EXPECT_NEAR(offY + 160 * kPointsPerUnit, FindWord(page, "Brightvale")->yMin, kTolerance);

    // "Place Postage Here" inside its box.
    for (const char* text : {"Place", "Postage", "Here"}) {
        const PdfWord* word = FindWord(page, text);
        ASSERT_NE(nullptr, word) << text;
        EXPECT_GE(word->xMin, offX + 650 * kPointsPerUnit) << text;
        EXPECT_LE(word->xMax, offX + 725 * kPointsPerUnit + kToleranceX) << text;
        EXPECT_GE(word->yMin, offY + 40 * kPointsPerUnit - kToleranceX) << text;
        EXPECT_LE(word->yMax, offY + 120 * kPointsPerUnit) << text;
    }

    // A "Fold" label at one and two thirds of the 11-inch sheet.
    int folds = 0;
    for (const PdfWord& word : page.words)
        folds += word.text == "Fold";
    EXPECT_EQ(2, folds);
    ExpectWordAt(page, "Fold", 700, -371);
    ExpectWordAt(page, "Fold", 700, -737);

    // The tape labels: pictures, or drawn with the word where the build
    // has no pictures.
    int tapes = 0;
    for (const PdfWord& word : page.words)
        tapes += word.text == "Tape";
#ifdef FW_PRINT_TEST_ARTWORK
    EXPECT_EQ(0, tapes);
#else
    EXPECT_EQ(3, tapes);
    ExpectWordAt(page, "Tape", 401, -26);
#endif

    // The listing starts 3.70 inches down, below the top fold.
    ExpectWordAt(page, "<PROD>", 50, -370);
    ExpectWordAt(page, "<LNAM>", 50, -388);
    std::vector<PrintedPage> layout = ListRecord(&record, PrintLayout::kMailListing);
    ASSERT_EQ(1u, layout.size());
    ASSERT_GE(layout[0].size(), 35u);
    ExpectWordAt(page, layout[0][34].text.substr(0, 6), 300, -370);
}

TEST_F(PrintView, ThePageScriptsTableReplacesThePrintedTexts)
{
    auto table = std::make_unique<KvStringTable>("PRVW", "ENGL");
    table->Add(4, "Fax this page to 555-0199.");
    table->Add(5, "Automated line.");
    table->Add(6, "No cover sheet.");
    StringTableMgr::Instance().Register(std::move(table));
    FieldList record;
    record.Set("LNAM", "Smith");
    view->SetFieldList(&record);
    DialogAnswer answer(IDOK);
    const bool printed = view->PrintForm(0);
    answer.Wait();
    view->SetFieldList(nullptr);
    StringTableMgr::Instance().DeleteAll();
    EXPECT_TRUE(printed);
    std::vector<PdfPage> pages = ReadPrinted("fax-form-script-texts");
    ASSERT_EQ(1u, pages.size());
    double offX, offY;
    PrintableOffset(&offX, &offY);
    const char* firstWords[3] = {"Fax", "Automated", "No"};
    for (int i = 0; i < 3; ++i) {
        std::vector<PdfWord> line = WordsAt(pages[0], offY - PrintLayout::kNoticeY[i] * kPointsPerUnit, kTolerance);
        ASSERT_FALSE(line.empty()) << "notice line " << i + 1;
        EXPECT_EQ(firstWords[i], line.front().text);
    }
    EXPECT_EQ(nullptr, FindWord(pages[0], "Receiving"));
}

TEST_F(PrintView, ARecordPastThreeColumnsGoesOnOverAFurtherPage)
{
    FieldList record;
    for (int i = 0; i < 3 * 34 + 20; ++i) {
        char tag[5];
        wsprintfA(tag, "M%03d", i);
        record.Set(tag, "x");
    }
    view->SetFieldList(&record);
    DialogAnswer answer(IDOK);
    EXPECT_TRUE(view->PrintForm(1));
    answer.Wait();
    view->SetFieldList(nullptr);
    std::vector<PdfPage> pages = ReadPrinted("mail-form-two-pages");
    ASSERT_EQ(2u, pages.size());
    ExpectWordAt(pages[0], "<M000>", 50, -370);
    ExpectWordAt(pages[0], "<M101>", 550, -964);
    ExpectWordAt(pages[1], "<M102>", 50, -100);
    ExpectWordAt(pages[1], "<M121>", 50, -100 - 19 * 18);
    // The mailer's marks belong to the sheet that is folded only.
    EXPECT_EQ(nullptr, FindWord(pages[1], "Fold"));
}

TEST_F(PrintView, CancellingThePrintDialogPrintsNothing)
{
    FieldList record = SampleRecord();
    view->SetFieldList(&record);
    DialogAnswer answer(IDCANCEL);
    EXPECT_FALSE(view->PrintForm(1));
    answer.Wait();
    view->SetFieldList(nullptr);
    EXPECT_TRUE(answer.seen);
    EXPECT_TRUE(view->Cancelled());
    EXPECT_TRUE(view->Mailer());
    Sleep(3000);  // what a print would have taken to arrive
    EXPECT_TRUE(PdfsNamed(document.Title()).empty());
}

TEST(NoPrinter, ShowsWhyAndPrintsNothing)
{
    fw::Window::RegisterClass("PrintTestFrame");
    HWND frame = CreateWindowExA(0, "PrintTestFrame", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 600, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    CPrintMeDoc document;
    CPrintMeView view(&document);
    ASSERT_TRUE(view.Create(frame));
    FieldList record = SampleRecord();
    view.SetFieldList(&record);
    DialogAnswer answer(IDOK, "no-printer-message.bmp");
    EXPECT_FALSE(view.PrintForm(0));
    answer.Wait();
    view.SetFieldList(nullptr);
    EXPECT_TRUE(answer.seen);
    // One message that says a printer must be installed: the system's own
    // where its Print dialog tells it, else ours.
    EXPECT_EQ(1, answer.count);
    std::string lower = answer.texts;
    CharLowerA(&lower[0]);
    EXPECT_NE(std::string::npos, lower.find("install")) << answer.texts;
    EXPECT_NE(std::string::npos, lower.find("printer")) << answer.texts;
    EXPECT_TRUE(view.Cancelled());
    DestroyWindow(frame);
}

TEST(RejectingPrinter, TellsWhyAndCountsAsNotPrinted)
{
    fw::Window::RegisterClass("PrintTestFrame");
    HWND frame = CreateWindowExA(0, "PrintTestFrame", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 600, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    CPrintMeDoc document;
    CPrintMeView view(&document);
    ASSERT_TRUE(view.Create(frame));
    FieldList record = SampleRecord();
    view.SetFieldList(&record);
    // The Print dialog, then the message that the job failed.
    DialogAnswer answer(IDOK, "rejected-job-message.bmp");
    EXPECT_FALSE(view.PrintForm(0));
    answer.Wait();
    view.SetFieldList(nullptr);
    EXPECT_FALSE(view.Cancelled());
    EXPECT_EQ(2, answer.count);
    EXPECT_NE(std::string::npos, answer.lastTexts.find("was not printed")) << answer.lastTexts;
    DestroyWindow(frame);
}

}  // namespace

namespace {

// The shipped wizard makes the hidden frame and its print view at start-up.
TEST(PrintViewInTheWizard, StartUpMakesTheHiddenViewWithItsBitmapWindow)
{
    UiDriver::UseUnmanagedWindows("BRV2.exe");
    UiDriver ui;
    ASSERT_TRUE(ui.Start(UiDriver::ProgramDirectory() + "BRV2.exe", "", ArtifactFolder())) << ui.LastError();
    HWND wizard = ui.WaitForWindow();
    ASSERT_NE(nullptr, wizard) << ui.LastError();
    HWND frame = nullptr;
    for (HWND w : ui.TopWindows(false))
        if (ui.ClassOf(w) == "FormwellFrame")
            frame = w;
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(IsWindowVisible(frame));
    HWND bitmap = ui.FindById(frame, 333);
    ASSERT_NE(nullptr, bitmap) << ui.DumpTree(frame);
    EXPECT_EQ("BMap", ui.TextOf(bitmap));
    EXPECT_EQ("FormwellPrintView", ui.ClassOf(GetParent(bitmap)));
    ui.PostClose(wizard);
    ui.Terminate();
}

}  // namespace
