/*
 * Checks an ordered list of tagged text fields and the registration record that keeps several such
 * lists. A letter or a number picks a list of the record, and Compose lays three of them over each
 * other in one result. The tests turn lists into a single "TAG:value;" string, so that order is
 * compared along with content.
 */
#include "FieldList.h"
#include "RegistrationRecord.h"

#include <gtest/gtest.h>

namespace {
std::string Dump(const FieldList& list)
{
    std::string out;
    for (int i = 0; i < list.Count(); ++i)
        list.At(i).WriteLine(out, ';');
    return out;
}
}  // namespace

TEST(FieldList, SetKeepsPositionAndMergeAppendsNewTags)
{
    FieldList list;
    list.Set("AAAA", "1");
    list.Set("BBBB", "2");
    list.Set("AAAA", "3");
    EXPECT_EQ("AAAA:3;BBBB:2;", Dump(list));

    FieldList other;
    other.Set("CCCC", "4");
    other.Set("BBBB", "5");
    list.Merge(other);
    EXPECT_EQ("AAAA:3;BBBB:5;CCCC:4;", Dump(list));

    // The position counts from 1: CCCC is the entry at index 2 and reports 3.
    int position = 0;
    ASSERT_NE(nullptr, list.Find("CCCC", &position));
    EXPECT_EQ(3, position);
    EXPECT_EQ(nullptr, list.Find("ZZZZ"));
}

TEST(FieldList, ValuesAreCutTo255AndAbsentTagsReadEmpty)
{
    FieldList list;
    const std::string longValue(300, 'v');
    list.Set("LONG", longValue);
    EXPECT_EQ(std::string(255, 'v'), list.GetValue("LONG"));

    // Filled beforehand, so that the empty string read back proves that GetValue writes the buffer
    // for an absent tag too.
    char buffer[256] = "junk";
    list.GetValue("NONE", buffer);
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(0, list.GetRaw("NONE").Length());
    EXPECT_EQ(255, list.GetRaw("LONG").Length());

    list.SetField(Field("COPY", "x", 1));
    EXPECT_EQ("x", list.GetValue("COPY"));
    list.DeleteAll();
    EXPECT_EQ(0, list.Count());
}

TEST(RegistrationRecord, KindLettersChooseTheList)
{
    RegistrationRecord record;
    EXPECT_TRUE(record.SetRecordValue('U', "FNAM", "Ann"));
    EXPECT_TRUE(record.SetRecordValue('H', "PROD", "BRV2"));
    EXPECT_TRUE(record.SetRecordValue('P', "CITY", "Oslo"));
    EXPECT_TRUE(record.SetRecordValue('B', "ZIPC", "none"));
    EXPECT_FALSE(record.SetRecordValue('X', "LOST", "1"));
    EXPECT_FALSE(record.SetRecordValue('u', "LOST", "1"));

    EXPECT_EQ("Ann", record.GetList(0).GetValue("FNAM"));
    EXPECT_EQ("BRV2", record.GetList(1).GetValue("PROD"));
    EXPECT_EQ("Oslo", record.GetList(2).GetValue("CITY"));
    EXPECT_EQ("none", record.GetList(4).GetValue("ZIPC"));
    // A number outside the lists, such as 7 or -1, falls back to the fields instead of failing.
    EXPECT_EQ(&record.Fields(), &record.GetList(7));
    EXPECT_EQ(&record.Fields(), &record.GetList(-1));
    for (int n = 0; n <= 4; ++n)
        EXPECT_EQ(nullptr, record.GetList(n).Find("LOST"));
}

TEST(RegistrationRecord, ComposeLaysAlternatesOverFieldsThenFillsBlanks)
{
    RegistrationRecord record;
    record.Fields().Set("SEXX", "Male");
    record.Fields().Set("NOFY", "checked");
    record.Fields().Set("ZIPC", "");
    record.Fields().Set("CITY", "Oslo");
    record.AlternateValues().Set("SEXX", "1");
    record.AlternateValues().Set("NOFY", "");   // unchecked box with an alternate value
    record.BlankValues().Set("ZIPC", "none");
    record.BlankValues().Set("CITY", "unused");
    record.BlankValues().Set("ABSN", "not added");

    // SEXX takes its alternate 1, and NOFY takes an empty one, which replaces "checked". Blank
    // values then go only to fields that are present and empty: ZIPC becomes none, CITY keeps Oslo
    // and ABSN is not added.
    EXPECT_EQ("SEXX:1;NOFY:;ZIPC:none;CITY:Oslo;", Dump(record.Compose()));
    EXPECT_EQ("Male", record.Fields().GetValue("SEXX"));  // the fields themselves stay
}
