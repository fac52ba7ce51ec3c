// The built-in English page script, read through the real script reader:
// only real keywords, every name defined before it is used, pages that lead
// on through commands the wizard acts on, the build's settings in place, and pages
// that fit the window without overlapping elements.
#include "ExpectedSettings.h"
#include "KvStringList.h"
#include "ScriptProbe.h"
#include "TestArguments.h"
#include "WizardCommandCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace {

std::string Script() { return ReadWholeFile(TestArgument(0)); }

// Bitmap sizes from the pictures the artwork script drew: Artwork.rc names
// each bitmap's file.
bool BitmapSize(const std::string& name, int* width, int* height)
{
    const std::string dir = TestArgument(1);
    std::istringstream rc(ReadWholeFile(dir + "/Artwork.rc"));
    std::string line;
    while (std::getline(rc, line)) {
        std::string quoted = "\"" + name + "\" BITMAP \"";
        std::string plain = name + " BITMAP \"";
        // rfind with position 0 is a starts-with test. The offset it yields is the first character
        // of the file name: for LOGO BITMAP "logo.bmp" the prefix is 13 characters long, and the
        // name runs from 13 up to the closing quote at 21. Zero can stand for no match because
        // neither prefix is ever empty.
        std::size_t at = line.rfind(quoted, 0) == 0 ? quoted.size() : line.rfind(plain, 0) == 0 ? plain.size() : 0;
        if (!at)
            continue;
        std::string bmp = ReadWholeFile(dir + "/" + line.substr(at, line.find('"', at) - at));
        // A BMP file header (14 bytes) and info header (40 bytes) must be there before the size is
        // read. A file that cannot be opened comes back empty and ends here too.
        if (bmp.size() < 54)
            return false;
        // Width and height are 32-bit values at bytes 18 and 22. They are copied out rather than
        // read through a pointer because those offsets need not be aligned.
        std::int32_t w, h;
        std::memcpy(&w, bmp.data() + 18, 4);
        std::memcpy(&h, bmp.data() + 22, 4);
        *width = w;
        *height = h;
        return true;
    }
    return false;
}

// Words after a '>' that begins a line and that the language does not
// know, with their line numbers: what the reader would pass over.
std::string UnknownKeywords(const std::string& text)
{
    std::ostringstream out;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '>')
            continue;
        // Extraction skips blanks, so "> PAGE" and ">PAGE" both give PAGE. A lone '>' leaves the
        // word empty and is reported as ''. The comparison is case-sensitive.
        std::istringstream words(line.substr(at + 1));
        std::string word;
        words >> word;
        bool known = false;
        for (const auto& k : ScriptProbe::Keywords())
            known = known || k == word;
        if (!known)
            out << " line " << n << ": '" << word << "'";
    }
    return out.str();
}

// The probe keeps a reference to the fixture, so the fixture is declared first: it is built before
// the probe and destroyed after it.
struct Reading {
    ScriptFixture fixture;
    std::unique_ptr<ScriptProbe> probe;

    explicit Reading(const std::string& text)
    {
        // The probe and the resource text must both be in place before the script runs, since the
        // whole reading happens inside RunBuiltInScript.
        probe = std::make_unique<ScriptProbe>(fixture, BitmapSize);
        fixture.env.resources["PAGESEN"] = text;
        fixture.interpreter.RunBuiltInScript("EN");
    }
    // A list the script never defined gives an empty vector, just like a list without items, so
    // callers check the size before they index.
    std::vector<std::string> Items(const char* list)
    {
        std::vector<std::string> items;
        if (KvStringList* l = fixture.interpreter.FindList(list))
            for (int i = 0; i < l->GetCount(); ++i)
                items.push_back(l->GetItemText(i));
        return items;
    }
    std::string Missing()
    {
        std::string out;
        for (const auto& m : probe->missing)
            out += " " + m.what + " '" + m.name + "' (" + m.by + ")";
        return out;
    }
};

// The variant without web registration: the SKIP region moved from the
// second welcome page to the first, as the script's header tells.
std::string NonWebVariant(std::string text)
{
    // Both searches include the line breaks, so only a keyword alone on its line matches, and
    // ">ENDSKIP" is never taken for ">SKIP". An empty result tells the caller that a marker is
    // absent.
    const std::size_t skip = text.find("\n>SKIP\n");
    const std::size_t endSkip = text.find("\n>ENDSKIP\n");
    if (skip == std::string::npos || endSkip == std::string::npos)
        return "";
    // The later marker goes first so that the offset in skip stays valid. With pages A and B, the
    // order A, SKIP, B, ENDSKIP becomes SKIP, A, ENDSKIP, B: the old SKIP turns into the ENDSKIP
    // and a new SKIP is put before the first page. The lengths leave out the closing line break,
    // which keeps the lines apart.
    text.erase(endSkip, std::strlen("\n>ENDSKIP"));
    text.replace(skip, std::strlen("\n>SKIP"), "\n>ENDSKIP");
    text.insert(text.find("\n>METHODPAGE") + 1, ">SKIP\n");
    return text;
}

}  // namespace

TEST(ShippedScript, UsesOnlyRealKeywordsAndNamesDefinedBeforeUse)
{
    const std::string text = Script();
    ASSERT_FALSE(text.empty()) << TestArgument(0);
    // Each variant skips one of the two welcome pages, so the same page count holds for both.
    for (const std::string& variant : {text, NonWebVariant(text)}) {
        ASSERT_FALSE(variant.empty()) << "the script has no SKIP region around a welcome page";
        Reading r(variant);
        EXPECT_EQ(0, r.fixture.interpreter.IgnoredKeywords()) << "passed over:" << UnknownKeywords(variant);
        EXPECT_TRUE(r.probe->missing.empty()) << "used before being defined:" << r.Missing();
        EXPECT_EQ(7u, r.probe->pages.size());
        // Exactly one page may have been shown, and it must be the first.
        EXPECT_EQ(std::vector<int>{0}, r.fixture.wizard.pagesShown) << "the script did not reach its END";
    }
}

TEST(ShippedScript, EveryPageLeadsOnThroughCommandsTheWizardActsOn)
{
    Reading r(Script());
    ASSERT_FALSE(r.probe->pages.empty());
    EXPECT_EQ("METHODPAGE", r.probe->pages.front().keyword);
    int modemPages = 0;
    for (const ProbedPage& page : r.probe->pages) {
        modemPages += page.keyword == "MODEMPAGE" ? 1 : 0;
        // A position of 0 means the title begins with this text; more may follow it.
        EXPECT_EQ(0u, page.title.find("BRIGHTVALE PRODUCT REGISTRATION")) << page.tag;
    }
    EXPECT_EQ(1, modemPages);

    // What the wizard and the method page act on; any other command would
    // make a button that does nothing.
    auto known = [](int command) {
        // The listed codes count, and so does the whole range from kCmdBackTwo to 2028, both ends
        // included.
        for (int c : {kCmdRegister, kCmdCancel, kCmdCancelNoReminder, kCmdRemindLater, kCmdMethodNext, kCmdMethodWeb,
                      kCmdBack, kCmdNext, kCmdJumpByRule, kCmdAlternateBack, kCmdAlternateNext, kCmdDone})
            if (command == c)
                return true;
        return command >= kCmdBackTwo && command <= 2028;
    };
    // Narrower than the check above: going back, cancelling or jumping by rule is a valid command
    // but does not count as a way on. A page whose only forward button raised kCmdAlternateNext
    // would fail below.
    auto leadsOn = [](int command) {
        return command == kCmdNext || command == kCmdMethodNext || command == kCmdRegister || command == kCmdDone;
    };
    std::vector<int> waysOn(r.probe->pages.size()), defaults(r.probe->pages.size());
    for (const ProbedElement& e : r.probe->elements) {
        // Elements read before the first page have page -1, which must not be used as an index
        // into the two counters.
        if (e.keyword != "PUSHBUTTON" || e.page < 0)
            continue;
        EXPECT_TRUE(known(e.command)) << e.tag << " on page " << e.page << " raises " << e.command;
        waysOn[e.page] += leadsOn(e.command) ? 1 : 0;
        if (e.flags & 8) {   // Enter presses it
            ++defaults[e.page];
            EXPECT_TRUE(leadsOn(e.command)) << e.tag << " on page " << e.page;
        }
    }
    for (std::size_t page = 0; page < r.probe->pages.size(); ++page) {
        // At least one button must lead on, while at most one may be the default; a page without a
        // default button passes.
        EXPECT_LT(0, waysOn[page]) << "no way on from page " << page;
        EXPECT_GE(1, defaults[page]) << "page " << page;
    }

    // The method group's choices are the method codes the dispatch reads.
    std::set<std::string> methods;
    // Collected as a set, so the order of the buttons in the script does not matter, but a missing
    // or additional code does.
    for (const ProbedElement& e : r.probe->elements)
        if (e.keyword == "RADIOBUTTON" && e.container == ";MTH")
            methods.insert(e.text);
    EXPECT_EQ((std::set<std::string>{";BRR", ";EMR", ";FMR", ";FTP", ";MDR"}), methods);

    // The dialling details start hidden and hold the prefix and the dialer.
    const ProbedElement* hidden = r.probe->Find(5, "-HID");
    ASSERT_NE(nullptr, hidden);
    EXPECT_TRUE(hidden->flags & 0x20000);
    EXPECT_EQ("-HID", r.probe->Find(5, "dlpr")->container);
    EXPECT_EQ("-HID", r.probe->Find(5, "_CAL")->container);

    // Every typed answer a data page collects is checked by a rule (a list
    // offers only its own items).
    const std::vector<std::string>& ruled = r.probe->settings["SETCONSTRAINT"];
    // Only plain PAGE pages count, and only tags that start with a capital: "dlpr", "_CAL" and
    // "-NEX" are passed over. An empty tag is passed over too, as its character 0 reads as the
    // terminator. If the script sets no constraint at all, ruled is empty and every remaining
    // field fails.
    for (const ProbedElement& e : r.probe->elements) {
        const bool typed = e.keyword == "EDIT" || e.keyword == "MASKEDIT" || e.keyword == "DATEFIELD";
        if (!typed || e.page < 0 || r.probe->pages[e.page].keyword != "PAGE" ||
            !std::isupper(static_cast<unsigned char>(e.tag[0])))
            continue;
        EXPECT_NE(ruled.end(), std::find(ruled.begin(), ruled.end(), e.tag)) << e.tag << " on page " << e.page;
    }
}

TEST(ShippedScript, ListsHoldWhatTheirElementsOffer)
{
    Reading r(Script());
    // Equal bounds demand an exact count: Month has its heading plus 12 names, Day its heading
    // plus 31 numbers. The wider ranges leave room for entries to come and go. A null last item
    // leaves the end of the list unchecked.
    struct Case {
        const char* list;
        const char* first;
        const char* last;
        int minimum, maximum;
    } cases[] = {
        {"RegMethod", "Register through your web browser", "Other Registration Method", 2, 2},
        {"State", "Click to Select", "YT", 60, 80},
        {"Country", "Click to Select", "Zimbabwe", 230, 250},
        {"Month", "Month", "December", 13, 13},
        {"Day", "Day", "31", 32, 32},
        {"income", "Click to Select", nullptr, 5, 20},
        {"popr", "Click to Select", "Other", 5, 30},
        {"Product", "Click to Select", "Other", 170, 200},
        {"lrna", "Click to Select", "Other", 5, 30},
        {"puse", "Click to Select", "Other", 3, 20},
        {"cosz", "Click to Select", nullptr, 3, 20},
        {"thankyouURLs", expected::kThankYou, expected::kThankYou, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> items = r.Items(c.list);
        // Stops the test when a list is too short. Each minimum is at least 1, so front() and
        // back() are valid here, as is index 1 of State and Country further down.
        ASSERT_GE(static_cast<int>(items.size()), c.minimum) << c.list;
        EXPECT_LE(static_cast<int>(items.size()), c.maximum) << c.list;
        EXPECT_EQ(c.first, items.front()) << c.list;
        if (c.last) {
            EXPECT_EQ(c.last, items.back()) << c.list;
        }
    }
    std::vector<std::string> states = r.Items("State");
    EXPECT_EQ("Outside USA/Canada", states[1]);
    for (const char* code : {"AK", "CA", "DC", "NY", "WY", "ON", "QC", "BC", "NU"})
        EXPECT_NE(states.end(), std::find(states.begin(), states.end(), code)) << code;
    std::vector<std::string> countries = r.Items("Country");
    EXPECT_EQ("USA", countries[1]);
    // Names are Windows-1252 bytes, written as escapes in the script.
    EXPECT_NE(countries.end(), std::find(countries.begin(), countries.end(), "C\xF4te d'Ivoire"));
    // The purchase years, newest first after the heading.
    std::vector<std::string> years = r.Items("Year");
    // Both end years count, and the heading adds one more: a span from 1990 to 1999 gives 9 + 2 =
    // 11 items.
    ASSERT_EQ(static_cast<std::size_t>(expected::kLastYear - expected::kFirstYear + 2), years.size());
    EXPECT_EQ("Year", years[0]);
    EXPECT_EQ(std::to_string(expected::kLastYear), years[1]);
    EXPECT_EQ(std::to_string(expected::kFirstYear), years.back());
}

TEST(ShippedScript, RecordDefaultsAndTheBuildsAddresses)
{
    Reading r(Script());
    // No page has been filled in at this point, so the record holds just what reading the script
    // put there.
    RegistrationRecord& record = r.fixture.wizard.record;
    struct Case {
        int list;
        const char* tag;
        std::string value;
    } cases[] = {
        {RegistrationRecord::kHeaders, "MFGR", "BRVL"},
        {RegistrationRecord::kHeaders, "PROD", expected::kProductCode},
        {RegistrationRecord::kHeaders, "RgVr", "W01128"},
        {RegistrationRecord::kHeaders, "mFNM", "Brightvale"},
        {RegistrationRecord::kHeaders, "PRNM", "Brightvale"},
        {RegistrationRecord::kHeaders, "VERS", "0219"},
        {RegistrationRecord::kHeaders, "VRST", "0219"},
        {RegistrationRecord::kHeaders, "BlVr", "W20510PPK"},
        {RegistrationRecord::kHeaders, "CHKD", expected::kCheckedBy},
        {RegistrationRecord::kFields, "_CAL", expected::kCentreNumber},
        {RegistrationRecord::kFields, "NOFY", "1"},
        {RegistrationRecord::kFields, "YSNL", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, record.GetList(c.list).GetValue(c.tag)) << c.tag;

    // Words are compared in the order the command read them. A command that never ran yields an
    // empty vector here and so fails its comparison.
    auto& s = r.probe->settings;
    EXPECT_EQ((std::vector<std::string>{"HOLD", "580", "480", "0", "BRIGHTVALE PRODUCT REGISTRATION"}), s["WIND"]);
    EXPECT_EQ(std::vector<std::string>{expected::kWebRegistration}, s["WEBREGSITE"]);
    EXPECT_EQ(std::vector<std::string>{expected::kDropLocation}, s["FTPREDIRECTLOC"]);
    EXPECT_EQ((std::vector<std::string>{expected::kPhoneTollFree, expected::kPhoneDirect}), s["SETPHONES"]);
    EXPECT_EQ(std::vector<std::string>{"2100"}, s["REMINDID"]);
    EXPECT_EQ(std::vector<std::string>{"811"}, s["DEFAULTCANCELCMD"]);
    // The addresses name the product as the registration centre files them.
    std::string lower = expected::kProductCode;
    // The two addresses spell the code differently: for a code AB12 the drop location must contain
    // /droplocs/ab12.txt, while the thank-you address keeps the capitals, /AB12thanks.htm.
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_NE(std::string::npos, std::string(expected::kDropLocation).find("/droplocs/" + lower + ".txt"));
    EXPECT_NE(std::string::npos, std::string(expected::kThankYou).find(std::string("/") + expected::kProductCode + "thanks.htm"));
}

TEST(ShippedScript, NonWebVariantGoesStraightToTheQuestions)
{
    Reading r(NonWebVariant(Script()));
    // The command now lies in the skipped region, so it must not have run. count() asks without
    // creating an entry, which operator[] would do.
    EXPECT_EQ(0u, r.probe->settings.count("WEBREGSITE"));
    ASSERT_FALSE(r.probe->pages.empty());
    EXPECT_EQ("METHODPAGE", r.probe->pages[0].keyword);
    // Page 0 is here the welcome page that the shipped order skips.
    const ProbedElement* next = r.probe->Find(0, "-NEX");
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(2005, next->command);   // past the web registration page
    EXPECT_EQ(nullptr, r.probe->Find(0, "-RMT"));
}

TEST(ShippedScript, EveryPageFitsTheWindowWithNothingOverlapping)
{
    // The wizard window is 580 x 480 with its caption and border; its pages
    // show about 576 x 456 of their own 580 x 480.
    constexpr int kRight = 574, kBottom = 456, kButtonsTop = 430;
    Reading r(Script());
    const auto& all = r.probe->elements;
    auto where = [](const ProbedElement& e) {
        std::ostringstream s;
        s << e.keyword << " " << e.tag << " on page " << e.page << " at (" << e.rect.left << ", " << e.rect.top
          << ", " << e.rect.right << ", " << e.rect.bottom << ")";
        return s.str();
    };
    for (const ProbedElement& e : all) {
        if (!e.hasRect)
            continue;
        EXPECT_GT(e.rect.Width(), 0) << where(e);
        EXPECT_GT(e.rect.Height(), 0) << where(e);
        EXPECT_TRUE(e.rect.left >= 0 && e.rect.top >= 0 && e.rect.right <= kRight && e.rect.bottom <= kBottom)
            << "outside the page: " << where(e);
        if (e.keyword == "PUSHBUTTON") {
            EXPECT_LE(e.rect.top, kButtonsTop) << where(e);
        }
    }
    for (const ProbedElement& a : all) {
        if (a.container.empty())
            continue;
        // Inside the group it belongs to.
        for (const ProbedElement& g : all) {
            // The page is compared as well as the tag, since another page may use the same group
            // tag. Both rectangles are already in page coordinates, so no group offset is added.
            if (g.page == a.page && g.tag == a.container && g.hasRect && a.hasRect) {
                EXPECT_TRUE(a.rect.left >= g.rect.left && a.rect.top >= g.rect.top && a.rect.right <= g.rect.right &&
                            a.rect.bottom <= g.rect.bottom)
                    << where(a) << " sticks out of " << where(g);
            }
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const ProbedElement& a = all[i];
            const ProbedElement& b = all[j];
            // Only siblings are compared. An element lies on top of its own group by design, and
            // the two differ in container, so that pair is left out.
            if (a.page != b.page || a.container != b.container || !a.hasRect || !b.hasRect)
                continue;
            // The comparisons are strict, so touching edges are allowed: one element ending at 50
            // and the next starting at 50 do not overlap.
            const bool overlap = a.rect.left < b.rect.right && b.rect.left < a.rect.right &&
                                 a.rect.top < b.rect.bottom && b.rect.top < a.rect.bottom;
            EXPECT_FALSE(overlap) << where(a) << " overlaps " << where(b);
        }
}
