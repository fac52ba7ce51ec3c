// The rules of the choice and picture elements that need no window.
#include "ChoiceText.h"
#include "Constraint.h"
#include "ConstraintNotifier.h"
#include "RecordingNotifier.h"
#include "DibLayout.h"
#include "KvStringList.h"
#include "KvStringTable.h"
#include "MultiGroupValue.h"
#include "PopupMenuPlan.h"
#include "SelectionRequired.h"
#include "StringTableMgr.h"

#include <memory>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
using Step = PopupMenuPlan::Step;

// Writes a plan as one line that a test can compare: "3:Red " is an item, a leading | marks a new
// column, "[Warm " opens a submenu and "] " closes it. The blank after each part belongs to the
// expected strings.
std::string Describe(const PopupMenuPlan& plan)
{
    std::string s;
    for (const PopupMenuPlan::Entry& e : plan.Entries()) {
        switch (e.step) {
        case Step::Item:
            s += std::to_string(e.id) + ":" + e.text + " ";
            break;
        case Step::ColumnItem:
            s += "|" + std::to_string(e.id) + ":" + e.text + " ";
            break;
        case Step::OpenSubmenu:
            s += "[" + e.text + " ";
            break;
        case Step::CloseSubmenu:
            s += "] ";
            break;
        }
    }
    return s;
}

// A packed bitmap header with its colour table and rows, little-endian.
std::vector<unsigned char> Header(std::uint32_t size, std::int32_t width, std::int32_t height, int bits,
                                  std::uint32_t compression = 0, std::uint32_t clrUsed = 0)
{
    std::vector<unsigned char> d(size, 0);
    // Stores the lowest byte first, whatever the machine's own order: 40 in four bytes becomes 28
    // 00 00 00 in hex.
    auto put = [&d](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            d[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put(0, size, 4);
    // The 12-byte header has 16-bit sizes and no room for compression or a colour count, so those
    // two arguments are ignored for it.
    if (size == 12) {
        put(4, static_cast<std::uint32_t>(width), 2);
        put(6, static_cast<std::uint32_t>(height), 2);
        put(8, 1, 2);
        put(10, static_cast<std::uint32_t>(bits), 2);
    } else {
        put(4, static_cast<std::uint32_t>(width), 4);
        // The cast keeps the bit pattern of a negative height: -3 is stored as FD FF FF FF and
        // reads back as -3.
        put(8, static_cast<std::uint32_t>(height), 4);
        put(12, 1, 2);
        put(14, static_cast<std::uint32_t>(bits), 2);
        put(16, compression, 4);
        put(32, clrUsed, 4);
    }
    return d;
}

// The header followed by room for everything it announces.
std::vector<unsigned char> Whole(std::vector<unsigned char> header, std::size_t tail)
{
    // The header comes in by value, so a test can build several buffers of different length from
    // the same one.
    header.resize(header.size() + tail, 0);
    return header;
}
}  // namespace

TEST(PopupMenuPlan, SubmenusColumnsAndItemNumbers)
{
    // Each entry uses up a number by its place in the list, even those that give no item: "->Warm"
    // is 2 and "--" is 5, hence Blue is 6. The count of 4 covers only the real items.
    PopupMenuPlan plan({"Colours", "->Warm", "Red", "Orange", "--", "Blue"}, false);
    EXPECT_EQ("1:Colours [Warm 3:Red 4:Orange ] 6:Blue ", Describe(plan));
    EXPECT_EQ(4, plan.ItemCount());
    ASSERT_TRUE(plan.HasCaption());
    EXPECT_EQ("Colours", plan.Caption());
    EXPECT_EQ("Colours", plan.Prompt());

    // A column break keeps its number; a lone '-' and "-x" are plain items.
    PopupMenuPlan columns({"One", "-|Two", "-", "-x"}, false);
    EXPECT_EQ("1:One |2:Two 3:- 4:-x ", Describe(columns));
}

TEST(PopupMenuPlan, AlternateValuesStayWithTheirItems)
{
    // An entry is split at the caret after its prefix is read, so "-|Next^n" is a column item Next
    // with value n. Plain has no caret and serves as its own value.
    PopupMenuPlan plan({"Pick^0", "->More", "Deep^d", "--", "-|Next^n", "Plain"}, true);
    EXPECT_EQ("1:Pick [More 3:Deep ] |5:Next 6:Plain ", Describe(plan));
    // With alternate values the caption stays; the prompt is the entry as written.
    EXPECT_FALSE(plan.HasCaption());
    EXPECT_EQ("Pick^0", plan.Prompt());
    // The submenu and its end keep empty places here. Without them Next, item 5, would not find n
    // at index 4.
    const std::vector<std::string> expected = {"0", "", "d", "", "n", "Plain"};
    EXPECT_EQ(expected, plan.AltValues());   // item n finds its value at n - 1
}

TEST(PopupMenuPlan, EdgesOfTheList)
{
    PopupMenuPlan empty(std::vector<std::string>{}, false);
    EXPECT_EQ(0, empty.ItemCount());
    EXPECT_FALSE(empty.HasCaption());
    EXPECT_EQ("", empty.Prompt());

    // Numbers past the last one that can be chosen get no item.
    std::vector<std::string> many;
    for (int i = 1; i <= 803; ++i)
        many.push_back("e" + std::to_string(i));
    // With no submenus in the list, number and count run together, so both stop at the same limit.
    PopupMenuPlan plan(many, false);
    EXPECT_EQ(PopupMenuPlan::kMaxItem, plan.ItemCount());
    EXPECT_EQ(PopupMenuPlan::kMaxItem, plan.Entries().back().id);

    KvStringList list;
    // The list's name does not enter the plan; the first item gets number 1.
    list.SetName("Days");
    list.AddItem("Day");
    list.AddItem("1");
    PopupMenuPlan fromList(list, false);
    EXPECT_EQ("1:Day 2:1 ", Describe(fromList));
}

TEST(ChoiceText, SplitEntry)
{
    struct Case {
        const char* entry;
        const char* shown;
        const char* alt;
    } cases[] = {
        {"Male^1", "Male", "1"}, {"a^b^c", "a", "b^c"}, {"Whole", "Whole", "Whole"}, {"^x", "", "x"}, {"y^", "y", ""},
    };
    for (const Case& c : cases) {
        std::string shown, alt;
        // Only the first caret splits, so "a^b^c" gives a and b^c. An entry without one yields
        // itself twice, whereas a caret at the end yields an empty alternate value.
        SplitEntry(c.entry, &shown, &alt);
        EXPECT_EQ(c.shown, shown) << c.entry;
        EXPECT_EQ(c.alt, alt) << c.entry;
    }
}

TEST(MultiGroupValue, MembersFoundFrontToBack)
{
    // Captions are tried in order against the start of what is left of the text. With A and Ab
    // against "Ab", A matches first and leaves "b", which no caption starts, so the answer is
    // member 0 alone.
    struct Case {
        std::vector<std::string> captions;
        const char* text;
        std::vector<std::size_t> found;
    } cases[] = {
        {{"A", "B", "C"}, "AC", {0, 2}},
        {{"A", "B", "C"}, "CA", {2, 0}},
        {{"A", "B", "C"}, "AXC", {0}},         // stops at text no member starts
        {{"", "A"}, "A", {1}},                  // an empty caption matches nothing
        {{"Ab", "A", "b"}, "Ab", {0}},          // the first member in order wins
        {{"A", "Ab"}, "Ab", {0}},               // ... even when a longer one would fit
        {{"A", "B"}, "", {}},
        {{"Choose:", "x", "y"}, "Choose:y", {0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, MatchMultiGroupValue(c.captions, c.text)) << c.text;
}

TEST(DibLayout, ColourTablesAndBits)
{
    // The expected offset is the header, then any colour table or masks. Up to 8 bits the table
    // has 2 to the power of bits entries unless the header names a count; entries take 4 bytes,
    // but 3 after the 12-byte header. Three masks of 4 bytes follow a 40-byte header and add
    // nothing to a 124-byte one.
    struct Case {
        const char* what;
        std::vector<unsigned char> header;
        int numColors;
        std::size_t bitsOffset;
    } cases[] = {
        {"1 bit", Header(40, 8, 2, 1), 2, 40 + 2 * 4},
        {"4 bits", Header(40, 8, 2, 4), 16, 40 + 16 * 4},
        {"8 bits", Header(40, 8, 2, 8), 256, 40 + 256 * 4},
        {"8 bits, 10 used", Header(40, 8, 2, 8, 0, 10), 10, 40 + 10 * 4},
        {"24 bits", Header(40, 8, 2, 24), 0, 40},
        {"24 bits, optimal palette", Header(40, 8, 2, 24, 0, 5), 5, 40 + 5 * 4},
        {"16 bits", Header(40, 8, 2, 16), 0, 40},
        {"16 bits, masks", Header(40, 8, 2, 16, DibLayout::kBitFields), 0, 40 + 12},
        {"32 bits", Header(40, 8, 2, 32), 0, 40},
        {"version 5, 8 bits", Header(124, 8, 2, 8), 256, 124 + 256 * 4},
        {"version 5, masks inside", Header(124, 8, 2, 32, DibLayout::kBitFields), 0, 124},
        {"core, 8 bits", Header(12, 8, 2, 8), 256, 12 + 256 * 3},
        {"core, 24 bits", Header(12, 8, 2, 24), 0, 12},
    };
    for (const Case& c : cases) {
        // The tail is ample for every case: the largest table takes 1024 bytes and the largest
        // rows, 8 pixels of 4 bytes twice, take 64.
        std::vector<unsigned char> dib = Whole(c.header, 2048);
        DibLayout layout;
        ASSERT_TRUE(DibLayout::Read(dib.data(), dib.size(), &layout)) << c.what;
        EXPECT_EQ(c.numColors, layout.NumColors()) << c.what;
        EXPECT_EQ(c.bitsOffset, layout.BitsOffset()) << c.what;
        EXPECT_EQ(8, layout.Width()) << c.what;
        EXPECT_EQ(2, layout.Rows()) << c.what;
    }
}

TEST(DibLayout, RefusesWhatDoesNotFit)
{
    std::vector<unsigned char> h24 = Header(40, 10, 3, 24);
    std::size_t rows = 3 * 32;   // 10 pixels of 3 bytes, padded to 32
    DibLayout layout;
    std::vector<unsigned char> exact = Whole(h24, rows);
    EXPECT_TRUE(DibLayout::Read(exact.data(), exact.size(), &layout));
    EXPECT_EQ(32u, layout.RowStride());
    // A single missing byte, 95 instead of 96, is enough for a refusal.
    std::vector<unsigned char> shortRows = Whole(h24, rows - 1);
    EXPECT_FALSE(DibLayout::Read(shortRows.data(), shortRows.size(), &layout));

    std::vector<unsigned char> h8 = Header(40, 4, 1, 8);
    // An 8-bit picture needs 256 entries of 4 bytes, 1024 in all; here there are 1020.
    std::vector<unsigned char> shortTable = Whole(h8, 255 * 4);
    EXPECT_FALSE(DibLayout::Read(shortTable.data(), shortTable.size(), &layout));

    // A header that claims more than there is, or less than any header.
    std::vector<unsigned char> big = Header(40, 1, 1, 24);
    // Only the lowest byte of the size field changes, so the header now claims 200 bytes in a
    // buffer of 40.
    big[0] = 200;
    EXPECT_FALSE(DibLayout::Read(big.data(), big.size(), &layout));
    std::vector<unsigned char> tiny = Whole(Header(40, 1, 1, 24), 4);
    tiny[0] = 8;
    EXPECT_FALSE(DibLayout::Read(tiny.data(), tiny.size(), &layout));
    EXPECT_FALSE(DibLayout::Read(nullptr, 0, &layout));

    // A huge width cannot wrap the row size round to something small.
    std::vector<unsigned char> wide = Whole(Header(40, 0x7FFFFFFF, 1, 32), 64);
    // A row would need 2147483647 times 4 bytes, 8589934588, which does not fit in 32 bits.
    EXPECT_FALSE(DibLayout::Read(wide.data(), wide.size(), &layout));

    // Rows stored top-down: the height is negative, the row count is not.
    std::vector<unsigned char> topDown = Whole(Header(40, 10, -3, 24), rows);
    ASSERT_TRUE(DibLayout::Read(topDown.data(), topDown.size(), &layout));
    EXPECT_EQ(-3, layout.Height());
    EXPECT_EQ(3, layout.Rows());

    // Compressed rows are not measured by the row size.
    std::vector<unsigned char> rle = Whole(Header(40, 100, 100, 8, 1), 256 * 4 + 10);
    // Unpacked, the rows would take 10000 bytes, but after the table there are only 10. The
    // compression value of 1 is what lets the buffer pass.
    EXPECT_TRUE(DibLayout::Read(rle.data(), rle.size(), &layout));
}


TEST(SelectionRequired, TheRulesRequiredBitAndTheMessage)
{
    // Both rules ask for digits, so the difference in the answers comes from the required bit and
    // not from merely having a rule. A null rule means that no choice is required.
    Constraint required("R", Constraint::kRequired | Constraint::kDigitsOnly);
    Constraint optional("O", Constraint::kDigitsOnly, 3);
    EXPECT_TRUE(ChoiceRequired(&required));
    EXPECT_FALSE(ChoiceRequired(&optional));
    EXPECT_FALSE(ChoiceRequired(nullptr));

    RecordingNotifier notes;
    // Install hands back the notifier that was there before. It is kept so that it can be
    // restored, since the one installed here is a local and must not stay installed after the
    // test.
    ConstraintNotifier* previous = ConstraintNotifier::Install(&notes);
    ShowSelectionRequired("A selection must be made from the %s list", "State");
    auto table = std::make_unique<KvStringTable>("CNST", "ENGL");
    // Entry 7 replaces the caller's text and entry 2 the caption. Only the first %s is filled; the
    // second and the %n must come out as written, so a text from a table is never run as a printf
    // format.
    table->Add(7, "Choose from %s %s %n");
    table->Add(2, "Missing");
    StringTableMgr::Instance().Register(std::move(table));
    ShowSelectionRequired("A selection must be made from the %s popup menu", "Colours");
    // The manager is shared by the whole program, so the table is removed to keep its texts out of
    // later tests.
    StringTableMgr::Instance().DeleteAll();
    ConstraintNotifier::Install(nullptr);
    ShowSelectionRequired("unheard", "x");   // no notifier: nothing to tell
    ConstraintNotifier::Install(previous);

    ASSERT_EQ(2u, notes.notices.size());
    EXPECT_EQ("A selection must be made from the State list", notes.notices[0].text);
    // With no table registered yet, the first notice shows the caller's own text and the built-in
    // caption.
    EXPECT_EQ("Required", notes.notices[0].caption);
    EXPECT_EQ("Choose from Colours %s %n", notes.notices[1].text);
    EXPECT_EQ("Missing", notes.notices[1].caption);
}
