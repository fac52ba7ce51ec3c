// What BRV2.exe carries: the dialog templates at every language's offset,
// the strings, the logon script with its identity kept scrambled, the
// pictures and icons in the form the program draws them, the hidden
// frame's resources, and the page script and access numbers with the
// build's settings.
#include "BuildSettings.h"
#include "ExpectedSettings.h"
#include "ResourceIds.h"
#include "ResourceModule.h"
#include "TestArguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sstream>

namespace {

constexpr int kButton = 0x80, kStatic = 0x82;

std::string Unscramble(std::string text, const char* key)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(text[i] ^ key[i % 8]);
    return text;
}

std::string PageScript() { return ResourceBytes("TEXT", "PAGESEN"); }

// The bitmap names of a script's GRAPHIC lines.
std::vector<std::string> GraphicNames(const std::string& script)
{
    std::vector<std::string> names;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, tag, x, y, option, name;
        words >> keyword >> tag >> x >> y >> option >> name;
        if (keyword == ">GRAPHIC")
            names.push_back(name);
    }
    return names;
}

}  // namespace

TEST(ShippedResources, TheProgramLoads)
{
    ASSERT_NE(nullptr, Wizard()) << TestArgument(0) << " error " << GetLastError();
}

TEST(ShippedResources, DialogTemplatesAtEveryLanguagesOffset)
{
    for (const char* name : {"BASE", "BASEPAGE"})
        EXPECT_TRUE(ReadDialog(name).valid) << name;
    EXPECT_TRUE(ReadDialog(IDD_ABOUT).valid);
    for (const LanguageCase& l : Languages())
        for (int base : {IDD_STATUS, IDD_CANCEL_REMIND, IDD_CANCEL_NO_REMIND})
            EXPECT_TRUE(ReadDialog(Shifted(l.code, base)).valid) << l.name << " " << base << " at " << Shifted(l.code, base);
    // The offsets as the language table gives them.
    EXPECT_EQ(2211, Shifted("FR", IDD_STATUS));
    EXPECT_EQ(2700, Shifted("DE", IDD_CANCEL_REMIND));
    EXPECT_EQ(2902, Shifted("IT", IDD_CANCEL_NO_REMIND));
    EXPECT_EQ(3611, Shifted("ES", IDD_STATUS));
    EXPECT_EQ(4100, Shifted("PT", IDD_CANCEL_REMIND));
}

TEST(ShippedResources, StatusDialogsOfEveryLanguage)
{
    struct Case {
        const char* code;
        int cx, cy, textWidth, textMinHeight, textMaxHeight, buttonY;
        const char* cancel;
    } cases[] = {
        {"EN", 186, 55, 140, 17, 17, 34, "Cancel"},
        {"FR", 200, 80, 163, 40, 43, 59, "Annuler"},
        {"DE", 200, 80, 160, 40, 43, 59, "Abbrechen"},
        {"IT", 200, 80, 160, 40, 43, 59, "Annulla"},
        {"ES", 200, 80, 160, 40, 43, 59, "Cancelar"},
        {"PT", 186, 55, 140, 17, 17, 34, "Cancelar"},
    };
    for (const Case& c : cases) {
        DialogTemplate d = ReadDialog(Shifted(c.code, IDD_STATUS));
        ASSERT_TRUE(d.valid) << c.code;
        EXPECT_EQ(c.cx, d.cx) << c.code;
        EXPECT_EQ(c.cy, d.cy) << c.code;
        EXPECT_EQ("MS Sans Serif", d.face) << c.code;
        EXPECT_EQ(10, d.fontSize) << c.code;
        EXPECT_TRUE(d.style & WS_CAPTION) << c.code;
        EXPECT_FALSE(d.style & WS_SYSMENU) << c.code << ": no close box";
        EXPECT_FALSE(d.caption.empty()) << c.code;

        const DialogItem* cancel = d.Item(IDCANCEL);
        ASSERT_NE(nullptr, cancel) << c.code;
        EXPECT_EQ(kButton, cancel->classAtom) << c.code;
        EXPECT_EQ(c.cancel, cancel->text) << c.code;
        EXPECT_EQ(68, cancel->x) << c.code;
        EXPECT_EQ(c.buttonY, cancel->y) << c.code;
        EXPECT_EQ(50, cancel->cx) << c.code;
        EXPECT_EQ(14, cancel->cy) << c.code;

        const DialogItem* text = d.Item(IDC_STATUS_TEXT);
        ASSERT_NE(nullptr, text) << c.code;
        EXPECT_EQ(kStatic, text->classAtom) << c.code;
        EXPECT_FALSE(text->text.empty()) << c.code;
        EXPECT_EQ(33, text->x) << c.code;
        EXPECT_EQ(10, text->y) << c.code;
        EXPECT_EQ(c.textWidth, text->cx) << c.code;
        EXPECT_TRUE(text->cy >= c.textMinHeight && text->cy <= c.textMaxHeight) << c.code << " " << text->cy;

        const DialogItem* icon = d.Item(IDC_STATUS_ICON);
        ASSERT_NE(nullptr, icon) << c.code;
        EXPECT_EQ(kStatic, icon->classAtom) << c.code;
        EXPECT_EQ(SS_ICON, icon->style & SS_TYPEMASK) << c.code;
        EXPECT_EQ(IDI_DONE, icon->textOrdinal) << c.code;
        EXPECT_EQ(7, icon->x) << c.code;
        EXPECT_EQ(7, icon->y) << c.code;
    }
    DialogTemplate english = ReadDialog(IDD_STATUS);
    EXPECT_EQ("Status", english.caption);
    EXPECT_EQ("Status", english.Item(IDC_STATUS_TEXT)->text);
}

TEST(ShippedResources, CancelDialogsOfferTheirChoicesInEveryLanguage)
{
    for (const LanguageCase& l : Languages()) {
        for (int base : {IDD_CANCEL_REMIND, IDD_CANCEL_NO_REMIND}) {
            const int id = Shifted(l.code, base);
            DialogTemplate d = ReadDialog(id);
            ASSERT_TRUE(d.valid) << id;
            EXPECT_FALSE(d.style & WS_SYSMENU) << id;
            const DialogItem* stay = d.Item(IDC_CANCEL_STAY);
            ASSERT_NE(nullptr, stay) << id;
            EXPECT_EQ(BS_DEFPUSHBUTTON, stay->style & BS_TYPEMASK) << id << ": staying is the default";
            ASSERT_NE(nullptr, d.Item(IDC_CANCEL_NEVER)) << id;
            // English asks only yes or no; the other languages' reminder
            // forms offer to remind in two weeks as well.
            const bool remind = base == IDD_CANCEL_REMIND && std::string(l.code) != "EN";
            EXPECT_EQ(remind, d.Item(IDC_CANCEL_REMIND) != nullptr) << id;
            // Every picture a "BMP_" static names is in the program.
            int pictures = 0;
            for (const DialogItem& item : d.items) {
                if (item.text.rfind("BMP_", 0) == 0) {
                    ++pictures;
                    EXPECT_TRUE(HasResource(RT_BITMAP, item.text.substr(4).c_str())) << id << " " << item.text;
                }
            }
            EXPECT_EQ(1, pictures) << id;
        }
    }
    DialogTemplate english = ReadDialog(IDD_CANCEL_REMIND);
    EXPECT_EQ("No", english.Item(IDC_CANCEL_STAY)->text);
    EXPECT_EQ("Yes", english.Item(IDC_CANCEL_NEVER)->text);
    bool question = false;
    for (const DialogItem& item : english.items)
        question = question || item.text == "Are you sure you want to skip registration?";
    EXPECT_TRUE(question);
}

TEST(ShippedResources, StringsOfTheDeliveryMethods)
{
    struct Case {
        int id;
        std::string text;
    } cases[] = {
        {IDS_MAIL_NOTICE, "Please do not edit this file. \nDo not remove >BeginFields, >EndFields tags.  \n"
                          "Do not compress, binhex etc.  \nThank you.\n\n"},
        {IDS_POSTAL_ADDRESS, expected::kPostalAddress},
        {IDS_POSTAGE, "Place Postage Here"},
        {IDS_FOLD, "Fold"},
        {IDS_TAPE, "Tape"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, ResString(c.id)) << c.id;
    // The program's own copies of the settings its code reads.
    EXPECT_STREQ(expected::kMailbox, FW_REG_MAILBOX);
    EXPECT_STREQ(expected::kFaxNotice, FW_FAX_NOTICE);
    EXPECT_STREQ(expected::kCentreNumber, FW_DEFAULT_DIAL_NUMBER);
    EXPECT_STREQ(expected::kPhoneDirect, FW_HOST_DIRECT_NUMBER);
}

TEST(ShippedResources, LogonScriptKeepsTheIdentityScrambled)
{
    const std::vector<std::string> lines = Lines(ResString(IDS_X25_LOGON));
    const char* plain[] = {"NUI", nullptr, nullptr, "PROF 3", "SET 6:1,4:2", "SET 2:0", "SET 118:0,119:0,120:0",
                           "SET 2:0,3:0", expected::kX25HostAddress, "...", "", "", "", "",
                           "SITA NETWORK", "password", "connected", "active"};
    ASSERT_EQ(std::size(plain), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (plain[i]) {
            EXPECT_EQ(plain[i], lines[i]) << "line " << i + 1;
        }
    }
    // The program unscrambles with its own key, a setting of the build.
    EXPECT_STREQ(expected::kScrambleKey, FW_SCRAMBLE_KEY);
    EXPECT_EQ(expected::kX25Identity, Unscramble(lines[1], FW_SCRAMBLE_KEY));
    EXPECT_EQ(expected::kX25Password, Unscramble(lines[2], FW_SCRAMBLE_KEY));
    // Neither is anywhere in the program in the clear, in ANSI or in UTF-16.
    const std::string exe = ReadWholeFile(TestArgument(0));
    ASSERT_FALSE(exe.empty());
    for (std::string secret : {std::string(expected::kX25Identity), std::string(expected::kX25Password)}) {
        std::string wide;
        for (char c : secret)
            wide += std::string{c, '\0'};
        EXPECT_EQ(std::string::npos, exe.find(secret)) << secret;
        EXPECT_EQ(std::string::npos, exe.find(wide)) << secret;
    }
}

TEST(ShippedResources, PicturesAreDeviceIndependentBitmapsWithTheirColours)
{
    std::vector<std::string> names = {"WELC", "DATA", "NET", "THNK", "PRELIM!!!", "ASKREG"};
    for (const std::string& g : GraphicNames(PageScript()))
        names.push_back(g);
    std::vector<std::pair<std::string, std::string>> bitmaps;
    for (const std::string& n : names)
        bitmaps.push_back({n, ResourceBytes(RT_BITMAP, n.c_str())});
    for (int id : {IDB_PRINT_VIEW, IDR_FRAME})
        bitmaps.push_back({std::to_string(id), ResourceBytes(RT_BITMAP, id)});
    for (const auto& [name, bytes] : bitmaps) {
        ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER)) << name;
        BITMAPINFOHEADER h;
        std::memcpy(&h, bytes.data(), sizeof h);
        EXPECT_EQ(40u, h.biSize) << name;
        EXPECT_EQ(1, h.biPlanes) << name;
        EXPECT_TRUE(h.biBitCount == 8 || h.biBitCount == 24) << name << " " << h.biBitCount;
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), h.biCompression) << name;
        ASSERT_GT(h.biWidth, 0) << name;
        ASSERT_GT(h.biHeight, 0) << name;   // bottom-up rows
        const std::size_t colours = h.biBitCount == 24 ? 0 : h.biClrUsed ? h.biClrUsed : 256;
        EXPECT_LE(colours, 256u) << name;
        const std::size_t row = ((h.biWidth * h.biBitCount + 31) / 32) * 4;
        EXPECT_EQ(40 + 4 * colours + row * h.biHeight, bytes.size()) << name;
    }
    // The page banners are one width, the page's less its margins.
    for (const char* n : {"WELC", "DATA", "NET", "THNK"}) {
        std::string bytes = ResourceBytes(RT_BITMAP, n);
        BITMAPINFOHEADER h;
        std::memcpy(&h, bytes.data(), sizeof h);
        EXPECT_EQ(548, h.biWidth) << n;
    }
}

TEST(ShippedResources, IconsInBothSizes)
{
    for (int id : {IDR_FRAME, IDI_DIALLING, IDI_CONNECTED, IDI_SENDING_1, IDI_SENDING_2, IDI_EXCHANGE_1,
                   IDI_EXCHANGE_2, IDI_DONE, IDI_X25_CONNECTED, IDI_TAPE_ACROSS, IDI_TAPE_DOWN, IDI_UPLOAD}) {
        const std::string group = ResourceBytes(RT_GROUP_ICON, id);
        ASSERT_GE(group.size(), 6u) << id;
        const int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8;
        ASSERT_EQ(6u + 14u * count, group.size()) << id;
        std::vector<int> sizes;
        for (int i = 0; i < count; ++i) {
            const char* entry = group.data() + 6 + 14 * i;
            const int size = static_cast<unsigned char>(entry[0]);
            const int image = static_cast<unsigned char>(entry[12]) | static_cast<unsigned char>(entry[13]) << 8;
            sizes.push_back(size);
            std::string bytes = ResourceBytes(RT_ICON, image);
            HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(&bytes[0]), static_cast<DWORD>(bytes.size()),
                                                  TRUE, 0x00030000, size, size, 0);
            EXPECT_NE(nullptr, icon) << id << " at " << size;
            if (icon)
                DestroyIcon(icon);
        }
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ((std::vector<int>{16, 32}), sizes) << id;
    }
}

TEST(ShippedResources, TheHiddenFramesMenuToolbarAndAboutBox)
{
    HMENU menu = LoadMenuA(Wizard(), MAKEINTRESOURCEA(IDR_FRAME));
    ASSERT_NE(nullptr, menu);
    bool about = false, print = false;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        HMENU sub = GetSubMenu(menu, i);
        for (int j = 0; sub && j < GetMenuItemCount(sub); ++j) {
            about = about || GetMenuItemID(sub, j) == IDM_APP_ABOUT;
            print = print || GetMenuItemID(sub, j) == IDM_FILE_PRINT;
        }
    }
    DestroyMenu(menu);
    EXPECT_TRUE(about);
    EXPECT_TRUE(print);
    EXPECT_TRUE(HasResource(RT_ACCELERATOR, IDR_FRAME));

    // The toolbar: version 1, button size, then the commands (0 = a gap);
    // its bitmap holds one image per button.
    const std::string toolbar = ResourceBytes(MAKEINTRESOURCEA(241), IDR_FRAME);
    ASSERT_GE(toolbar.size(), 8u);
    auto word = [&](std::size_t i) {
        return static_cast<unsigned char>(toolbar[2 * i]) | static_cast<unsigned char>(toolbar[2 * i + 1]) << 8;
    };
    EXPECT_EQ(1, word(0));
    const int width = word(1), height = word(2), count = word(3);
    ASSERT_EQ(8u + 2u * count, toolbar.size());
    int buttons = 0;
    for (int i = 0; i < count; ++i)
        buttons += word(4 + i) != 0;
    const std::string strip = ResourceBytes(RT_BITMAP, IDR_FRAME);
    ASSERT_GE(strip.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER h;
    std::memcpy(&h, strip.data(), sizeof h);
    EXPECT_EQ(width * buttons, h.biWidth);
    EXPECT_EQ(height, h.biHeight);

    DialogTemplate box = ReadDialog(IDD_ABOUT);
    ASSERT_TRUE(box.valid);
    for (int id : {IDC_ABOUT_MEMORY, IDC_ABOUT_DISK, IDOK})
        EXPECT_NE(nullptr, box.Item(id)) << id;
}

TEST(ShippedResources, PageScriptAndAccessNumbersCarryTheSettings)
{
    const std::string script = PageScript();
    ASSERT_FALSE(script.empty());
    const std::string lines[] = {
        std::string(">SETHEADER PROD ") + expected::kProductCode,
        std::string(">SETHEADER CHKD ") + expected::kCheckedBy,
        std::string(">SETFIELD _CAL ") + expected::kCentreNumber,
        std::string(">WEBREGSITE ") + expected::kWebRegistration,
        std::string(">FTPREDIRECTLOC ") + expected::kDropLocation,
        std::string(">LIST thankyouURLs\n") + expected::kThankYou + "\n",
        std::string(">SETPHONES ") + expected::kPhoneTollFree + " " + expected::kPhoneDirect,
    };
    for (const std::string& line : lines)
        EXPECT_NE(std::string::npos, script.find("\n" + line + "\n")) << line;
    EXPECT_EQ(std::string::npos, script.find('@')) << "a setting was left unfilled";

    const std::string numbers = ResourceBytes("TEXT", "X25NUMS");
    const std::vector<std::string> rows = Lines(numbers);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::string("USA-Canada\tToll Free\t") + expected::kPhoneTollFree, rows[0]);
    EXPECT_EQ(std::string("USA-Canada\tDirect\t") + expected::kPhoneDirect, rows[1]);
    // The table's last byte is dropped when it is read: it must be a line end.
    EXPECT_EQ('\n', numbers.back());
}

TEST(ShippedResources, CarriesTheSchedulerOnceItIsBuilt)
{
    if (!FW_TEST_HAS_SCHEDULER)
        GTEST_SKIP() << "this build has no FormwellScheduler yet";
    const std::string program = ResourceBytes("PROGRAM", "SCHEDULER");
    ASSERT_GE(program.size(), 2u);
    EXPECT_EQ("MZ", program.substr(0, 2));
}
