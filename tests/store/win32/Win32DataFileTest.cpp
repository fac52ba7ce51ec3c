// The data file on real files of the Wine prefix, in a folder of the test's
// own instead of the Windows directory.
#include "ChildProcess.h"
#include "RegFile.h"
#include "StoreTestSupport.h"
#include "TempFolder.h"
#include "Win32DataFile.h"

#include <gtest/gtest.h>

namespace {
using Method = Win32DataFile::ReplaceMethod;

struct MethodCase {
    const char* name;
    Method method;
};
const MethodCase kMethods[] = {
    {"move-replace (NT)", Method::MoveReplace},
    {"delete-then-rename (95 family)", Method::DeleteThenRename},
};

std::unique_ptr<RegFile> Open(const std::string& path, Method method = Method::ForThisSystem)
{
    return std::make_unique<RegFile>(std::make_unique<Win32DataFile>(path, method));
}

void Fill(RegFile& file, const char* serial)
{
    FieldList product;
    product.Set("MFGR", "HALV");
    product.Set("PROD", "ZQF1");
    product.Set("SERI", serial);
    file.StoreProductFields(product);
    FieldList shared;
    shared.Set("LNAM", "Smith");
    shared.Set("FAXN", "");
    file.MergeSharedFields(shared);
}
}  // namespace

TEST(Win32DataFile, TheFileIsCreatedEmptyWhenMissing)
{
    TempFolder folder;
    const std::string path = folder.File(RegFile::kFileName);
    auto file = Open(path);
    EXPECT_EQ("", FileBytes(path));
    EXPECT_EQ(RegFile::LoadResult::Read, file->Load());
    EXPECT_EQ(0, file->GetSharedFields()->Count());

    // An existing file is not emptied.
    ASSERT_TRUE(WriteFileBytes(path, "keep"));
    auto again = Open(path);
    EXPECT_EQ("keep", FileBytes(path));
}

TEST(Win32DataFile, TheWindowsDirectoryHoldsTheFile)
{
    char dir[MAX_PATH + 1];
    const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    const std::string path = Win32DataFile::InWindowsDirectory(RegFile::kFileName);
    EXPECT_EQ(std::string(dir, n) + "\\Formwell.dat", path);
}

TEST(Win32DataFile, SavesAndLoadsARealFile)
{
    for (const MethodCase& m : kMethods) {
        TempFolder folder;
        const std::string path = folder.File(RegFile::kFileName);
        auto file = Open(path, m.method);
        Fill(*file, "42-77");
        ASSERT_EQ(RegFile::SaveResult::Written, file->Save()) << m.name;
        const std::string saved = FileBytes(path);
        EXPECT_EQ(file->Bytes(), saved) << m.name;
        EXPECT_EQ(std::vector<std::string>{"Formwell.dat"}, folder.Names()) << m.name;

        auto reread = Open(path, m.method);
        ASSERT_EQ(RegFile::LoadResult::Read, reread->Load()) << m.name;
        ASSERT_EQ(1, reread->ProductCount()) << m.name;
        EXPECT_EQ("42-77", reread->Product(0).GetValue("SERI")) << m.name;
        EXPECT_TRUE(reread->IsLastProduct()) << m.name;
        ASSERT_EQ(RegFile::SaveResult::Written, reread->Save()) << m.name;
        EXPECT_EQ(saved, FileBytes(path)) << m.name;

        // A shorter content leaves nothing of the longer one behind, and
        // the file keeps its hidden attribute.
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
        auto shorter = Open(path, m.method);
        ASSERT_EQ(RegFile::SaveResult::Written, shorter->Save()) << m.name;
        EXPECT_EQ(shorter->Bytes(), FileBytes(path)) << m.name;
        EXPECT_EQ(30u, FileBytes(path).size()) << m.name;
        EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) << m.name;
    }
}

TEST(Win32DataFile, ReadsNoMoreThanTheLimit)
{
    TempFolder folder;
    const std::string path = folder.File("big.dat");
    ASSERT_TRUE(WriteFileBytes(path, std::string(70000, 'x')));
    Win32DataFile file(path);
    std::string bytes;
    ASSERT_TRUE(file.Read(RegFile::kReadLimit, &bytes));
    EXPECT_EQ(RegFile::kReadLimit, bytes.size());
    DeleteFileA(path.c_str());
    EXPECT_FALSE(file.Read(RegFile::kReadLimit, &bytes));
    EXPECT_EQ(DataFile::Status::Missing, file.Check());
}

TEST(Win32DataFile, AReadOnlyFileIsReadButNotWritten)
{
    TempFolder folder;
    const std::string path = folder.File(RegFile::kFileName);
    {
        auto file = Open(path);
        Fill(*file, "1");
        ASSERT_EQ(RegFile::SaveResult::Written, file->Save());
    }
    const std::string before = FileBytes(path);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    auto file = Open(path);
    EXPECT_FALSE(file->Writable());
    ASSERT_EQ(RegFile::LoadResult::Read, file->Load());
    EXPECT_EQ("1", file->Product(0).GetValue("SERI"));
    Fill(*file, "2");
    EXPECT_EQ(RegFile::SaveResult::ReadOnly, file->Save());
    EXPECT_EQ(before, FileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"Formwell.dat"}, folder.Names());
}

TEST(Win32DataFile, AFileRemovedMeanwhileIsNotRecreated)
{
    TempFolder folder;
    const std::string path = folder.File(RegFile::kFileName);
    auto file = Open(path);
    Fill(*file, "1");
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_EQ(RegFile::LoadResult::NotOpened, file->Load());
    EXPECT_EQ(1, file->ProductCount());
    EXPECT_EQ(RegFile::SaveResult::Missing, file->Save());
    EXPECT_TRUE(folder.Names().empty());
}

TEST(Win32DataFile, TheOldFileStaysWhenTheNewOneCannotBePutInPlace)
{
    for (const MethodCase& m : kMethods) {
        TempFolder folder;
        const std::string path = folder.File(RegFile::kFileName);
        auto file = Open(path, m.method);
        Fill(*file, "old");
        ASSERT_EQ(RegFile::SaveResult::Written, file->Save());
        const std::string old = FileBytes(path);
        Fill(*file, "new");
        const std::string temp = Win32DataFile(path).TemporaryPath();

        // The new content cannot be written: something else holds its place.
        ASSERT_TRUE(CreateDirectoryA(temp.c_str(), nullptr));
        EXPECT_EQ(RegFile::SaveResult::Failed, file->Save()) << m.name;
        EXPECT_EQ(old, FileBytes(path)) << m.name;
        ASSERT_TRUE(RemoveDirectoryA(temp.c_str()));

        // The new content is complete but the old file cannot be replaced
        // while another program has it open.
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, held);
        EXPECT_EQ(RegFile::SaveResult::Failed, file->Save()) << m.name;
        CloseHandle(held);
        EXPECT_EQ(old, FileBytes(path)) << m.name;
        EXPECT_EQ(std::vector<std::string>{"Formwell.dat"}, folder.Names()) << m.name;

        ASSERT_EQ(RegFile::SaveResult::Written, file->Save()) << m.name;
        EXPECT_EQ(file->Bytes(), FileBytes(path)) << m.name;
    }
}

TEST(Win32DataFile, LeftoversOfASaveThatDiedDoNotMatter)
{
    TempFolder folder;
    const std::string path = folder.File(RegFile::kFileName);
    auto file = Open(path);
    Fill(*file, "1");
    const std::string temp = Win32DataFile(path).TemporaryPath();
    ASSERT_TRUE(WriteFileBytes(temp, std::string(100000, '\x01')));
    ASSERT_EQ(RegFile::SaveResult::Written, file->Save());
    EXPECT_EQ(file->Bytes(), FileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"Formwell.dat"}, folder.Names());
}

// A second program saves two different contents in turn until it is killed
// at some moment of its loop; the file must then be one of them, whole.
TEST(Win32DataFile, AProgramKilledWhileSavingLeavesTheOldOrTheNewFile)
{
    TempFolder folder;
    const std::string path = folder.File(RegFile::kFileName);
    std::string contents[2];
    for (int round = 0; round < 2; ++round) {
        MemoryDisk disk;
        RegFile expected(std::make_unique<MemoryDataFile>(disk));
        FillSaveLoopContent(expected, round);
        contents[round] = expected.Bytes();
    }
    ASSERT_TRUE(WriteFileBytes(path, contents[1]));

    for (int kill = 0; kill < 200; ++kill) {
        char eventName[64];
        std::snprintf(eventName, sizeof eventName, "FwStoreSaveLoop-%lx-%d",
                      static_cast<unsigned long>(GetCurrentProcessId()), kill);
        HANDLE started = CreateEventA(nullptr, TRUE, FALSE, eventName);
        ASSERT_NE(nullptr, started);
        HANDLE child = StartChild(std::string("save-loop|") + path + "|" + eventName);
        ASSERT_NE(nullptr, child);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(started, 20000));
        Sleep(static_cast<DWORD>(kill * 37 % 29));
        TerminateProcess(child, 9);
        WaitForSingleObject(child, 20000);
        CloseHandle(child);
        CloseHandle(started);

        const std::string now = FileBytes(path);
        EXPECT_TRUE(now == contents[0] || now == contents[1]) << "kill " << kill << ": " << now.size() << " bytes";
    }
}
