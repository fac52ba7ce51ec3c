/*
 * Checks the list of fixed-size elements, the named text lists and string tables that scripts
 * fill, and the offsets a language adds to numbers. The script cases run a text through a fresh
 * fixture and then look at what it left behind: lists are asked of the interpreter, table strings
 * of a free function that takes a default text. The language cases call their object directly, and
 * its last accepted language stays in force between calls.
 */
#include "KvList.h"
#include "KvStringList.h"
#include "KvStringTable.h"
#include "LanguageSetter.h"
#include "StringTableMgr.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
// A null list gives an empty vector, so a list that was not found compares equal to one without
// items.
std::vector<std::string> Items(const KvStringList* list)
{
    std::vector<std::string> out;
    for (int i = 0; list && i < list->GetCount(); ++i)
        out.push_back(list->GetItemText(i));
    return out;
}
}  // namespace

TEST(KvList, GrowsSetsAndRemovesByValue)
{
    KvList list(sizeof(int));
    // Each Add copies the element's bytes: all ten come from the same variable, yet different
    // values are read back.
    for (int i = 0; i < 10; ++i)
        list.Add(&i);
    EXPECT_EQ(10, list.GetCount());
    int v = -1;
    EXPECT_NE(nullptr, list.GetAt(9, &v));
    EXPECT_EQ(9, v);
    EXPECT_EQ(nullptr, list.GetAt(10, &v));
    EXPECT_EQ(nullptr, list.GetAt(-1, &v));

    // Takes out 2, 3 and 4, so the 5 moves up to index 2.
    list.RemoveAt(2, 3);
    ASSERT_EQ(7, list.GetCount());
    list.GetAt(2, &v);
    EXPECT_EQ(5, v);
    // A count beyond the end is cut: of seven elements only the last two go.
    list.RemoveAt(5, 100);
    EXPECT_EQ(5, list.GetCount());

    int far = 42;
    // Setting past the end grows the list to index + 1 elements, here 21.
    list.SetAt(20, &far);
    EXPECT_EQ(21, list.GetCount());
    list.GetAt(20, &v);
    EXPECT_EQ(42, v);
    list.RemoveAll();
    EXPECT_EQ(0, list.GetCount());
}

TEST(ListCommand, ItemForms)
{
    // Empty lines give no item, but a line of blanks does, and a lone underscore stands for an
    // empty item. A hex escape takes exactly two digits, so \x41b becomes "Ab", and an incomplete
    // one stays as typed. Only a '>' in the first column ends the list.
    struct Case {
        const char* script;
        std::vector<std::string> items;
    } cases[] = {
        {">LIST L\n>END\n", {}},
        {">LIST L rest of line ignored\n\n   \nFirst\n\n_\na\\x41b\n>END\n", {"   ", "First", "", "aAb"}},
        {">LIST L\r\nOne\r\nTwo\r\n>END\r\n", {"One", "Two"}},
        {">LIST L\nItem\n  >PAGE taken as an item\n>END\n", {"Item", "  >PAGE taken as an item"}},
        {">LIST L\n\\x4a\\X4b \\xZZ \\x4\n>END\n", {"JK \\xZZ \\x4"}},
        {">LIST L\nlast item without a line end", {"last item without a line end"}},
        {">LIST L\nA\n>SKIP\n>LIST L\nB\n>ENDSKIP\n>END\n", {"A"}},
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        f.Run(c.script);
        EXPECT_EQ(c.items, Items(f.interpreter.FindList("L"))) << c.script;
    }
}

TEST(ListCommand, TheFirstOfTwoListsOfOneNameIsFound)
{
    // Both lists are kept, but the lookup stops at the first, so the later one is hidden.
    ScriptFixture f;
    f.Run(">LIST L\nfirst\n>LIST L\nsecond\n>END\n");
    EXPECT_EQ(2, f.interpreter.ListCount());
    EXPECT_EQ(std::vector<std::string>{"first"}, Items(f.interpreter.FindList("L")));
}

TEST(KvStringList, ItemAccess)
{
    KvStringList list;
    // AddText drops an empty text while AddItem stores it, hence two items from three calls.
    list.AddText("");
    list.AddText("hello");
    list.AddItem("");
    EXPECT_EQ(2, list.GetCount());
    char small[4];
    list.GetItemText(0, small, sizeof small);
    EXPECT_STREQ("hel", small);
    // An index out of range must empty the buffer, or the "hel" of the call before would remain.
    list.GetItemText(9, small, sizeof small);
    EXPECT_STREQ("", small);
    list.SetItem(1, "x");
    // Unlike KvList::SetAt, this does not grow the list.
    list.SetItem(5, "ignored");
    EXPECT_EQ("x", list.GetItemText(1));
    EXPECT_EQ(2, list.GetCount());
}

TEST(StringTables, LookupRules)
{
    ScriptFixture f;
    f.Run(">STRINGTABLE RGWN ENGL words after\n"
          "5 first\n"
          "\n"
          "6\tTabbed\r\n"
          "5 second\n"
          "7\n"
          ">STRINGTABLE RGWN FRAN\n"
          "8 french\n"
          ">STRINGTABLE RGWN ENGL\n"
          "8 in a later table of the section\n"
          ">STRINGTABLE PRVWX ENGLISH\n"
          "8 taken by the first four letters\n"
          ">STRINGTABLE CNST ENGL\n"
          "0x10 hex\n"
          "\n"
          "  >STRINGTABLE STAT ENGL\n"   // a blank line and indentation end a table like a '>' does
          "3 after a blank line\n"
          ">END\n");
    // The text starts right after the number, so the separator belongs to it, and the later of two
    // entries with one number wins.
    EXPECT_EQ(" second", GetTableString("default", 5, "RGWN"));
    EXPECT_EQ("\tTabbed", GetTableString("default", 6, "RGWN"));
    EXPECT_EQ("default", GetTableString("default", 7, "RGWN"));     // empty text is not stored
    EXPECT_EQ("default", GetTableString("default", 8, "RGWN"));      // only the section's first table counts
    EXPECT_EQ(" taken by the first four letters", GetTableString("default", 8, "PRVW"));
    EXPECT_EQ(" hex", GetTableString("default", 16, "CNST"));
    EXPECT_EQ("default", GetTableString("default", 5, "STAT"));
    EXPECT_EQ(" after a blank line", GetTableString("default", 3, "STAT"));
}

TEST(StringTables, AFrenchTableIsNeverUsed)
{
    ScriptFixture f;
    f.Run(">STRINGTABLE STAT FRAN\n1 bonjour\n>END\n");
    EXPECT_EQ("hello", GetTableString("hello", 1, "STAT"));
}

TEST(LanguageSetter, CodesAndOffsets)
{
    // The offset is 200 times the position: DE at 3 gives 600. A code that is not known returns -1
    // and leaves the setter as it was, here at its starting EN.
    struct Case {
        const char* code;
        int position;
        int offset;          // after the call
        const char* letters;
    } cases[] = {
        {"EN", 0, 0, "EN"},   {"FR", 1, 200, "FR"}, {"DE", 3, 600, "DE"}, {"IT", 4, 800, "IT"},
        {"NL", 5, 1000, "NL"}, {"ES", 8, 1600, "ES"}, {"PT", 10, 2000, "PT"},
        {"JA", -1, 0, "EN"},  {"xx", 2, 400, "xx"},  {"E", -1, 0, "EN"},
    };
    for (const Case& c : cases) {
        LanguageSetter lang;
        EXPECT_EQ(c.position, lang.SetLanguage(c.code)) << c.code;
        EXPECT_EQ(c.offset, lang.GetOffset()) << c.code;
        char out[3];
        lang.GetLettersTerminated(out);
        EXPECT_STREQ(c.letters, out) << c.code;
    }
    LanguageSetter lang;
    lang.SetLanguage("DE");
    EXPECT_EQ(2611, lang.Shift(2011));
    EXPECT_EQ(2700, lang.ShiftWith(2100, 7, 9));
    // The refused code keeps DE, so the shift is still 600.
    lang.SetLanguage("JA");
    EXPECT_EQ(2611, lang.Shift(2011));
}
