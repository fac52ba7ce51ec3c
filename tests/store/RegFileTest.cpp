// The data file's records against hand-built files, through an in-memory
// file.
#include "RegFile.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {
// One product block and two shared fields, the second with an empty value,
// exactly as they are written.
const unsigned char kSample[] = {
    2, 0, 6, 0, 0x00, 0x01,                                      // version 256
    5, 0, 24, 0, 'B', 'R', 'V', '2', 0, 0, 0, 0, 0, 0, 0, 0,     // product mark
    0, 0, 0, 0, 0, 0, 0, 0,                                      //
    3, 0, 12, 0, 'H', 'A', 'L', 'V', 'B', 'R', 'V', '2',         // block start
    1, 0, 12, 0, 'M', 'F', 'G', 'R', 'H', 'A', 'L', 'V',         //
    1, 0, 12, 0, 'P', 'R', 'O', 'D', 'B', 'R', 'V', '2',         //
    1, 0, 13, 0, 'S', 'E', 'R', 'I', '4', '2', '-', '7', '7',    //
    4, 0, 4, 0,                                                  // block end
    1, 0, 8, 0, 'F', 'A', 'X', 'N',                              // empty value
    1, 0, 13, 0, 'L', 'N', 'A', 'M', 'S', 'm', 'i', 't', 'h',    //
};
// The size is passed because the bytes contain zeros; built from the pointer alone, the string
// would end after the first byte.
const std::string kSampleBytes(reinterpret_cast<const char*>(kSample), sizeof kSample);

// The length counts the whole record: four bytes of type and length, four of tag, then the value,
// so "42-77" gives 8 + 5 = 13. The fixed 8 holds only for tags of exactly four characters.
std::string FieldRecord(const std::string& tag, const std::string& value)
{
    return ByteWriter().U16(1).U16(static_cast<unsigned>(8 + value.size())).Text(tag).Text(value).bytes;
}

// The fixed length 12 is the four-byte record head plus two codes, so both arguments must be four
// characters long.
std::string ProductStart(const std::string& mfgr, const std::string& prod)
{
    return ByteWriter().U16(3).U16(12).Text(mfgr).Text(prod).bytes;
}

// A block end has no payload; its length 4 is just the record head.
const std::string kProductEnd = ByteWriter().U16(4).U16(4).bytes;

// With a four-character mark this comes to 30 bytes: 6 for the version record and 24 for the mark
// record (head 4, code 4, zeros 16). Other tests count on that size when they look behind the
// header.
std::string Header(const std::string& mark)
{
    return ByteWriter().U16(2).U16(6).U16(256).U16(5).U16(24).Text(mark).Zeros(16).bytes;
}

// The disk is declared before the file, so it is destroyed after it; the data file inside RegFile
// works on this disk for as long as it lives. Content is set before RegFile is built, but the
// tests still have to call Load or Parse to get the records.
struct Fixture {
    MemoryDisk disk;
    std::unique_ptr<RegFile> file;
    explicit Fixture(const std::string& content = std::string())
    {
        disk.content = content;
        file = std::make_unique<RegFile>(std::make_unique<MemoryDataFile>(disk));
    }
};

// Fields go in one by one in the order given, and the byte comparisons depend on that order.
FieldList List(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    FieldList list;
    for (const auto& f : fields)
        list.Set(f.first, f.second);
    return list;
}
}  // namespace

TEST(RegFile, WritesTheRecordsInTheirOrder)
{
    Fixture f;
    // The shared fields are handed over first on purpose: the expected bytes have the product
    // block before them, so the order comes from Save and not from the order of the calls. The
    // mark BRV2 is not set separately either; it follows from the stored product.
    f.file->MergeSharedFields(List({{"FAXN", ""}, {"LNAM", "Smith"}}));
    f.file->StoreProductFields(List({{"MFGR", "HALV"}, {"PROD", "BRV2"}, {"SERI", "42-77"}}));
    ASSERT_EQ(RegFile::SaveResult::Written, f.file->Save());
    EXPECT_EQ(kSampleBytes, f.disk.content);
}

TEST(RegFile, ReadsAFileBackAndWritesItUnchanged)
{
    Fixture f(kSampleBytes);
    ASSERT_EQ(RegFile::LoadResult::Read, f.file->Load());
    EXPECT_EQ(256, f.file->FormatVersion());
    EXPECT_EQ("BRV2", f.file->StoredProduct());
    // The last block read is the current product until the wizard asks.
    EXPECT_EQ("BRV2", f.file->CurrentProduct());
    ASSERT_EQ(1, f.file->ProductCount());
    EXPECT_EQ("42-77", f.file->Product(0).GetValue("SERI"));
    ASSERT_EQ(2, f.file->GetSharedFields()->Count());
    EXPECT_EQ("", f.file->GetSharedFields()->GetValue("FAXN"));
    // Comparing the value with "" does not by itself prove that the field was read; Find shows
    // that an empty field is kept as a field.
    EXPECT_NE(nullptr, f.file->GetSharedFields()->Find("FAXN"));

    ASSERT_EQ(RegFile::SaveResult::Written, f.file->Save());
    EXPECT_EQ(kSampleBytes, f.disk.content);
    // A second save must give the same bytes again, which would fail if Save appended to the file
    // or used up the lists while writing.
    ASSERT_EQ(RegFile::SaveResult::Written, f.file->Save());
    EXPECT_EQ(kSampleBytes, f.disk.content);
}

TEST(RegFile, ABlockWithoutBothCodesIsNotWritten)
{
    struct Case {
        const char* keep;
        std::initializer_list<std::pair<const char*, const char*>> fields;
    };
    const Case cases[] = {
        {"MFGR only", {{"MFGR", "HALV"}, {"SERI", "1"}}},
        {"PROD only", {{"PROD", "BRV2"}, {"SERI", "1"}}},
        {"neither", {{"SERI", "1"}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // FindProduct adds the block when there is none and makes it the current product.
        // DeleteAll then takes away its codes too, so each case puts back just the ones it names.
        FieldList* block = f.file->FindProduct("HALV", "BRV2");
        block->DeleteAll();
        for (const auto& field : c.fields)
            block->Set(field.first, field.second);
        ASSERT_EQ(RegFile::SaveResult::Written, f.file->Save());
        // The header still carries BRV2, although the block itself is left out together with its
        // SERI field.
        EXPECT_EQ(Header("BRV2"), f.disk.content) << c.keep;
    }
}

TEST(RegFile, BlocksOfTheSameProductMergeIntoOne)
{
    // The first and third blocks have the same codes, with another product between them, so
    // merging can't depend on the blocks being neighbours.
    const std::string content = Header("BRV2") + ProductStart("HALV", "BRV2") + FieldRecord("SERI", "1") +
                                FieldRecord("NAME", "first") + kProductEnd + ProductStart("HALV", "OTHR") +
                                kProductEnd + ProductStart("HALV", "BRV2") + FieldRecord("SERI", "2") +
                                FieldRecord("CITY", "Leeds") + kProductEnd;
    Fixture f(content);
    ASSERT_EQ(RegFile::LoadResult::Read, f.file->Load());
    ASSERT_EQ(2, f.file->ProductCount());
    const FieldList& block = f.file->Product(0);
    ASSERT_EQ(5, block.Count());
    // The codes of the block start become the first two fields. The second block's SERI replaces
    // the value in its old place, while its new tag CITY goes to the end: 2 codes + SERI + NAME +
    // CITY = 5.
    const char* order[] = {"MFGR", "PROD", "SERI", "NAME", "CITY"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(order[i], block.At(i).TagStr());
    EXPECT_EQ("2", block.GetValue("SERI"));
    // Equal addresses show that FindProduct hands out the stored block itself, so changes made
    // through the pointer reach what Save writes.
    EXPECT_EQ(&f.file->Product(0), f.file->FindProduct("HALV", "BRV2"));
}

TEST(RegFile, ProductsAreFoundByTheFirstFourCharacters)
{
    Fixture f;
    // Eight characters in PROD and seven in MFGR: the lookup compares the first four, but the
    // block keeps the full texts, as the check on "BRV2 Pro" shows.
    f.file->StoreProductFields(List({{"MFGR", "HALVORY"}, {"PROD", "BRV2 Pro"}, {"SERI", "9"}}));
    ASSERT_EQ(1, f.file->ProductCount());
    FieldList* block = f.file->FindProduct("HALV", "BRV2");
    EXPECT_EQ(1, f.file->ProductCount());
    EXPECT_EQ("BRV2 Pro", block->GetValue("PROD"));
    EXPECT_EQ("9", block->GetValue("SERI"));

    // Without a PROD code the list can't be assigned to a product, so it is dropped whole: no
    // block is added and the SERI of the existing one stays 9.
    f.file->StoreProductFields(List({{"MFGR", "HALV"}, {"SERI", "no product"}}));
    EXPECT_EQ(1, f.file->ProductCount());
    EXPECT_EQ("9", block->GetValue("SERI"));

    ASSERT_EQ(RegFile::SaveResult::Written, f.file->Save());
    // Offset 30 is the first byte after the header, and 12 is the length of a block start. There
    // the codes appear cut to four characters.
    EXPECT_EQ(0, f.disk.content.compare(30, 12, ProductStart("HALV", "BRV2")));
}

TEST(RegFile, SharedFieldsAreReplacedOrAppended)
{
    Fixture f(Header("BRV2") + FieldRecord("LNAM", "Smith") + FieldRecord("CITY", "Leeds"));
    ASSERT_EQ(RegFile::LoadResult::Read, f.file->Load());
    // CITY exists at index 1 and is replaced there; ZIPC is new and lands behind the two fields
    // that were read, at index 2.
    f.file->MergeSharedFields(List({{"CITY", "York"}, {"ZIPC", "YO1"}}));
    const FieldList& shared = *f.file->GetSharedFields();
    ASSERT_EQ(3, shared.Count());
    EXPECT_EQ("York", shared.At(1).Str());
    EXPECT_EQ("ZIPC", shared.At(2).TagStr());
}

TEST(RegFile, TheLastProductIsTheOneOfTheMark)
{
    // The mark names BRV2 while the one block is for OTHR, so the stored product and the current
    // product differ right after loading.
    Fixture f(Header("BRV2") + ProductStart("HALV", "OTHR") + kProductEnd);
    ASSERT_EQ(RegFile::LoadResult::Read, f.file->Load());
    EXPECT_FALSE(f.file->IsLastProduct());  // the block read last is another product
    // FindProduct also switches the current product, and the answer of IsLastProduct changes with
    // it. No BRV2 block was read, so this call adds one.
    f.file->FindProduct("HALV", "BRV2");
    EXPECT_TRUE(f.file->IsLastProduct());
    f.file->FindProduct("HALV", "OTHR");
    EXPECT_FALSE(f.file->IsLastProduct());
}

TEST(RegFile, DamagedRecordsStopTheWalk)
{
    // The damage sits between two good fields: GOOD must survive it, and LOST tells whether the
    // walk went on afterwards.
    const std::string before = Header("BRV2") + FieldRecord("GOOD", "kept");
    const std::string after = FieldRecord("LOST", "never read");
    struct Case {
        const char* name;
        std::string damage;
        RegFile::LoadResult result;
    };
    // A length includes the four-byte head, so 0 and 3 are impossible, and 0 would not move the
    // walk forward. The others are too short for their type: a field of length 7 has three bytes
    // left for a four-byte tag. The unknown type has a valid length of 6, so it can be stepped
    // over and is no damage.
    const Case cases[] = {
        {"length 0", ByteWriter().U16(1).U16(0).bytes, RegFile::LoadResult::Damaged},
        {"length 3", ByteWriter().U16(9).U16(3).bytes, RegFile::LoadResult::Damaged},
        {"field shorter than its tag", ByteWriter().U16(1).U16(7).Text("ABC").bytes, RegFile::LoadResult::Damaged},
        {"block start without codes", ByteWriter().U16(3).U16(8).Text("HALV").bytes, RegFile::LoadResult::Damaged},
        {"mark without a code", ByteWriter().U16(5).U16(6).U16(0).bytes, RegFile::LoadResult::Damaged},
        {"version without a number", ByteWriter().U16(2).U16(4).bytes, RegFile::LoadResult::Damaged},
        {"unknown type", ByteWriter().U16(9).U16(6).U16(0).bytes, RegFile::LoadResult::Read},
    };
    for (const Case& c : cases) {
        Fixture f;
        ExactBuffer data(before + c.damage + after);
        EXPECT_EQ(c.result, f.file->Parse(data.data.get(), data.size)) << c.name;
        EXPECT_EQ("kept", f.file->GetSharedFields()->GetValue("GOOD")) << c.name;
        // LOST is expected exactly when the result is Read.
        EXPECT_EQ(c.result == RegFile::LoadResult::Read, f.file->GetSharedFields()->Find("LOST") != nullptr)
            << c.name;
    }

    // Damage at the very end of the data: a record reaching past it, a cut header.
    const std::string tails[] = {
        ByteWriter().U16(1).U16(200).Text("TAIL").Text("short").bytes,
        ByteWriter().U16(1).bytes,
        ByteWriter().U16(1).U16(13).Text("TAIL").bytes,
    };
    // The tails are told apart in a failure by their size: 13 bytes that claim 200, 2 bytes of a
    // head cut in half, and 8 bytes that claim 13 and so lack the value. None may leave a TAIL
    // field behind.
    for (const std::string& tail : tails) {
        Fixture f;
        ExactBuffer data(before + tail);
        EXPECT_EQ(RegFile::LoadResult::Damaged, f.file->Parse(data.data.get(), data.size)) << tail.size();
        EXPECT_EQ(nullptr, f.file->GetSharedFields()->Find("TAIL"));
        EXPECT_EQ(1, f.file->GetSharedFields()->Count());
    }
}

TEST(RegFile, ReadsNoMoreThanTheLimitAndDropsTheRestOnSave)
{
    // 230 fields of 263 bytes each: the 229th starts within the first 60000
    // bytes but ends beyond them.
    std::string content;
    // Each record is 8 + 255 = 263 bytes. 228 of them make 59964 bytes, so the limit leaves 36
    // bytes of the next one, and its length reaches past the data.
    for (int i = 0; i < 230; ++i) {
        char tag[5];
        // Three digits are enough for 0 to 229, so the tag has exactly the four characters that
        // FieldRecord needs, plus the terminator.
        std::snprintf(tag, sizeof tag, "F%03d", i);
        content += FieldRecord(tag, std::string(255, static_cast<char>('a' + i % 26)));
    }
    ASSERT_GT(content.size(), RegFile::kReadLimit);
    Fixture f(content);
    EXPECT_EQ(RegFile::LoadResult::Damaged, f.file->Load());
    EXPECT_EQ(RegFile::kReadLimit, f.disk.lastLimit);
    EXPECT_EQ(228, f.file->GetSharedFields()->Count());
    ASSERT_EQ(RegFile::SaveResult::Written, f.file->Save());
    EXPECT_EQ(Header("????") + content.substr(0, 228 * 263), f.disk.content);
}

TEST(RegFile, AFileThatCannotBeReadLeavesTheListsAsTheyWere)
{
    Fixture f;
    f.file->MergeSharedFields(List({{"LNAM", "Smith"}}));
    f.file->FindProduct("HALV", "BRV2");
    // The lists are filled before the read fails, so a Load that cleared them before trying to
    // read would be caught here.
    f.disk.unreadable = true;
    EXPECT_EQ(RegFile::LoadResult::NotOpened, f.file->Load());
    EXPECT_EQ(1, f.file->GetSharedFields()->Count());
    EXPECT_EQ(1, f.file->ProductCount());
}

TEST(RegFile, AMissingFileIsCreatedEmptyAtConstructionButNotBySave)
{
    MemoryDisk disk;
    disk.exists = false;
    // The fixture can't be used, since the disk must be marked as missing before the constructor
    // runs.
    RegFile file(std::make_unique<MemoryDataFile>(disk));
    EXPECT_TRUE(disk.exists);
    EXPECT_EQ("", disk.content);
    EXPECT_EQ(RegFile::LoadResult::Read, file.Load());

    // The file disappears while the object is in use. Save has a change to write, but reports
    // Missing and does not create the file again; the constructor alone does that.
    disk.exists = false;
    file.MergeSharedFields(List({{"LNAM", "Smith"}}));
    EXPECT_FALSE(file.CheckStatus());
    EXPECT_EQ(RegFile::SaveResult::Missing, file.Save());
    EXPECT_FALSE(disk.exists);
    EXPECT_EQ(0, disk.replaces);
}

TEST(RegFile, AReadOnlyFileIsReadButNeverWritten)
{
    Fixture f(kSampleBytes);
    f.disk.readOnly = true;
    // CheckStatus tells whether the file is there, which a read-only file is; Writable answers the
    // other question.
    EXPECT_TRUE(f.file->CheckStatus());
    EXPECT_FALSE(f.file->Writable());
    ASSERT_EQ(RegFile::LoadResult::Read, f.file->Load());
    EXPECT_EQ(1, f.file->ProductCount());
    // The change makes the saved bytes differ from the sample, so an unchanged disk proves that
    // Save refused and did not just write the same again.
    f.file->MergeSharedFields(List({{"LNAM", "Jones"}}));
    EXPECT_EQ(RegFile::SaveResult::ReadOnly, f.file->Save());
    EXPECT_EQ(0, f.disk.replaces);
    EXPECT_EQ(kSampleBytes, f.disk.content);

    f.disk.readOnly = false;
    EXPECT_TRUE(f.file->CheckStatus());
    EXPECT_TRUE(f.file->Writable());
}
