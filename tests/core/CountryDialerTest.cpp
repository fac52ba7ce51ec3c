/*
 * Checks how a table of telephone numbers is read from text and looked up by country and city.
 * Tests put tab-separated lines into a MemoryEnvironment and then build a CountryDialer on it; the
 * text has to be there first, because the entries are counted right after construction. Column
 * answers a query directly, FillCombo puts the answer into a list, and SetLanguage changes to
 * another table. The environment is declared before the dialer that points to it, and so outlives
 * it.
 */
#include "CountryDialer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Resets are counted apart from the items, so that a list emptied and refilled can be told from
// one that was never touched.
class RecordingCombo : public ComboList {
public:
    Texts items;
    int resets = 0;
    void ResetContent() override
    {
        ++resets;
        items.clear();
    }
    void AddString(const std::string& text) override { items.push_back(text); }
};

// Vienna and Brussels appear twice to show that repeated names are merged, and USA-Canada stands
// before Austria to show that the result is not sorted by name.
const char kTable[] =
    "USA-Canada\tToll Free\t18005550127\n"
    "USA-Canada\tDirect\t6135550127\n"
    "Austria\tVienna\t(43) 1 5550101\n"
    "Austria\tVienna\t(43) 1 5550102\n"
    "Belgium\tAntwerp\t(32) 3 5550103\n"
    "Belgium\tBrussels\t(32) 2 5550104\n"
    "Belgium\tBrussels\t(32) 2 5550105\n";

TEST(CountryDialer, ColumnsListEachCountryAndCityOnceInTableOrder)
{
    MemoryEnvironment env;
    env.resources["X25NUMS"] = kTable;
    CountryDialer table(&env);
    EXPECT_EQ(7, table.Count());
    EXPECT_EQ((Texts{"USA-Canada", "Austria", "Belgium"}), table.Column(0, "", ""));
    EXPECT_EQ((Texts{"Antwerp", "Brussels"}), table.Column(1, "Belgium", ""));
    EXPECT_EQ((Texts{"(32) 2 5550104", "(32) 2 5550105"}), table.Column(2, "Belgium", "Brussels"));
    // Filters compare exactly; a column number out of range means country.
    EXPECT_TRUE(table.Column(1, "belgium", "").empty());
    EXPECT_EQ(table.Column(0, "", ""), table.Column(7, "", ""));

    RecordingCombo combo;
    // The old entry must be gone afterwards, which shows that filling resets the list first.
    combo.items = {"stale"};
    table.FillCombo(1, 0, "Austria", "", &combo);
    EXPECT_EQ(1, combo.resets);
    EXPECT_EQ((Texts{"Vienna"}), combo.items);
}

TEST(CountryDialer, LinesAreCutToTheirFieldsAndEndsTolerated)
{
    // Country and city keep at most 29 characters and the number 19, so the 23 digits in the table
    // lose their last four. A field the line does not have comes out empty, and anything after a
    // third tab is dropped.
    struct Case {
        const char* table;
        const char* country;
        const char* city;
        const char* number;
    } cases[] = {
        {"France\tParis\t(33) 1 555\n", "France", "Paris", "(33) 1 555"},
        {"France\tParis\t(33) 1 555\r\n", "France", "Paris", "(33) 1 555"},
        // A last line without a line end keeps its last character.
        {"France\tParis\t(33) 1 555", "France", "Paris", "(33) 1 555"},
        {"France\tParis\t(33) 1 555\r", "France", "Paris", "(33) 1 555"},
        {"France\t   Paris\t(33) 1 555\n", "France", "Paris", "(33) 1 555"},
        {"France\tParis\t(33) 1 555\tspare\n", "France", "Paris", "(33) 1 555"},
        {"Ab\tThe City Of Ever So Many Names\t(1) 2\n", "Ab", "The City Of Ever So Many Name", "(1) 2"},
        {"A Country Whose Name Runs Past\tX\t12345678901234567890123\n", "A Country Whose Name Runs Pas", "X",
         "1234567890123456789"},
        {"Lonely\n", "Lonely", "", ""},
        {"\n\n\r\nNorway\tOslo\t(47) 2\n\n", "Norway", "Oslo", "(47) 2"},
    };
    for (const Case& c : cases) {
        MemoryEnvironment env;
        env.resources["X25NUMS"] = c.table;
        CountryDialer table(&env);
        // Exactly one entry is expected even from the text with blank lines around Norway: empty
        // lines, also those ending in "\r\n", make no entry.
        ASSERT_EQ(1, table.Count()) << c.table;
        EXPECT_STREQ(c.country, table.At(0).country) << c.table;
        EXPECT_STREQ(c.city, table.At(0).city) << c.table;
        EXPECT_STREQ(c.number, table.At(0).number) << c.table;
    }
}

TEST(CountryDialer, TheArrayGrowsAHundredEntriesAtATime)
{
    std::string text;
    // Three lines in a row share a country. The last one, 249, gives 249 / 3 = 83, so the names
    // run from 0 to 83 and make 84 countries.
    for (int i = 0; i < 250; ++i)
        text += "Country " + std::to_string(i / 3) + "\tCity\t" + std::to_string(i) + "\n";
    MemoryEnvironment env;
    env.resources["X25NUMS"] = text;
    CountryDialer table(&env);
    EXPECT_EQ(250, table.Count());
    // 250 entries need three steps of a hundred.
    EXPECT_EQ(300, table.Capacity());
    EXPECT_STREQ("249", table.At(249).number);
    EXPECT_EQ(84u, table.Column(0, "", "").size());
}

TEST(CountryDialer, LanguageChoosesTheTableAndEnglishIsTheDefault)
{
    MemoryEnvironment env;
    env.resources["X25NUMS"] = "England\tLondon\t(44) 20\n";
    // The language code is added to the resource's name, so "DE" reads "X25NUMSDE".
    env.resources["X25NUMSDE"] = "Deutschland\tBerlin\t(49) 30\nDeutschland\tBonn\t(49) 228\n";
    CountryDialer table(&env);
    EXPECT_EQ((Texts{"England"}), table.Column(0, "", ""));

    table.SetLanguage("DE");
    EXPECT_STREQ("DE", table.Language());
    EXPECT_EQ((Texts{"Berlin", "Bonn"}), table.Column(1, "Deutschland", ""));

    table.SetLanguage("");   // changes nothing
    EXPECT_EQ(2, table.Count());

    // English is kept as an empty code, which leads back to the name without an ending.
    table.SetLanguage("EN");
    EXPECT_STREQ("", table.Language());
    EXPECT_EQ((Texts{"England"}), table.Column(0, "", ""));

    // A language without a table of its own leaves the lists empty, and an
    // empty table leaves a combo box as it was.
    table.SetLanguage("FR");
    EXPECT_EQ(0, table.Count());
    RecordingCombo combo;
    combo.items = {"kept"};
    table.FillCombo(0, 0, "", "", &combo);
    EXPECT_EQ(0, combo.resets);
    // There is nothing to compare here: the check is that a null list is tolerated while the table
    // is empty.
    table.FillCombo(0, 0, "", "", nullptr);
}

TEST(CountryDialer, MissingOrEmptyResourcesGiveAnEmptyTable)
{
    MemoryEnvironment env;
    EXPECT_EQ(0, CountryDialer(&env).Count());
    env.resources["X25NUMS"] = "";
    EXPECT_EQ(0, CountryDialer(&env).Count());
    // The length is given because the text holds a zero byte, at which the string would otherwise
    // end. The 14 characters include the literal's own closing zero. Reading stops at the first
    // zero, so the D line is not counted.
    env.resources["X25NUMS"] = std::string("A\tB\tC\n\0D\tE\tF\n", 14);
    EXPECT_EQ(1, CountryDialer(&env).Count());
    EXPECT_EQ(0, CountryDialer(nullptr).Count());
}

}  // namespace
