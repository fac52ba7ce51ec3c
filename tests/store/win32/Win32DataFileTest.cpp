// The data file on real files of the Wine prefix, in a folder of the test's
// own instead of the Windows directory.
#include "ChildProcess.h"
#include "RegFile.h"
#include "Resources.h"
#include "StoreTestSupport.h"
#include "TempFolder.h"
#include "Win32DataFile.h"

#include <gtest/gtest.h>

#include <sddl.h>

namespace {
using Method = Win32DataFile::ReplaceMethod;

// A way of replacing the file and the label that failure messages print for it. Tests that loop
// over kMethods name the method themselves, so both ways run whatever system the tests are on.
struct MethodCase {
    const char* name;
    Method method;
};
const MethodCase kMethods[] = {
    {"in place (NT)", Method::InPlace},
    {"old set aside (95 family)", Method::SetOldAside},
};

// A copy of this test binary that Wine runs as a program of the 95 family
// (GetVersionEx then reports Windows 98), for the other program of a test.
class NineFiveProgram {
public:
    // Wine looks up AppDefaults by the file name of the program, so the copy needs a name that the
    // test binary does not share. In process 0x1a4 it is fw95-1a4.exe, and the setting touches
    // that name alone.
    explicit NineFiveProgram(const TempFolder& folder)
    {
        const std::string self = fw::ProgramPath();
        char name[64];
        std::snprintf(name, sizeof name, "fw95-%lx.exe", static_cast<unsigned long>(GetCurrentProcessId()));
        path_ = folder.File(name);
        key_ = std::string("Software\\Wine\\AppDefaults\\") + name;
        HKEY key = nullptr;
        // Each step runs only if the one before it succeeded. The constructor cannot report
        // failure, so a test has to ask Ready() before it starts Path().
        ok_ = !self.empty() && CopyFileA(self.c_str(), path_.c_str(), FALSE) &&
              RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr) == ERROR_SUCCESS;
        if (key) {
            // REG_SZ data includes its terminating zero: five characters and the zero make 6.
            ok_ = ok_ && RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6) ==
                             ERROR_SUCCESS;
            RegCloseKey(key);
        }
    }
    ~NineFiveProgram()
    {
        // The registry entry is not part of the folder, so it has to be removed here. The tests
        // declare this object after its TempFolder; it is therefore destroyed first, while the
        // folder still exists.
        RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
        DeleteFileA(path_.c_str());
    }
    NineFiveProgram(const NineFiveProgram&) = delete;
    NineFiveProgram& operator=(const NineFiveProgram&) = delete;

    bool Ready() const { return ok_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string key_;
    bool ok_ = false;
};

// The two contents the children save: round 0 and round 1.
void SaveLoopContents(std::string (&contents)[2])
{
    // Each round has a new disk and a new RegFile, so contents[1] carries nothing over from round
    // 0.
    for (int round = 0; round < 2; ++round) {
        MemoryDisk disk;
        RegFile expected(std::make_unique<MemoryDataFile>(disk));
        FillSaveLoopContent(expected, round);
        contents[round] = expected.Bytes();
    }
}

// What the next start finds: the file as the data file shows it, after
// putting back what a save cut short left.
std::string ContentAtNextStart(const std::string& path)
{
    // The order matters: FileBytes alone would show the state in which the save was cut off, so
    // the data file has to look at the path first.
    Win32DataFile file(path);
    if (file.Check() == DataFile::Status::Missing)
        return "<missing>";
    return FileBytes(path);
}

// The RegFile owns the data file it is given. Nothing is loaded here: a test that wants the saved
// content in memory calls Load() itself, and one that does not starts with an empty RegFile.
std::unique_ptr<RegFile> Open(const std::string& path, Method method = Method::ForThisSystem)
{
    return std::make_unique<RegFile>(std::make_unique<Win32DataFile>(path, method));
}

// Stores one product and two shared fields, one of them with an empty value. Only the serial
// varies, which lets a test tell one save from another, as with "old" and "new" below.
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
    // FileBytes returns "<missing>" when there is no file, so an empty string shows that opening
    // has created one.
    EXPECT_EQ("", FileBytes(path));
    EXPECT_EQ(RegFile::LoadResult::Read, file->Load());
    EXPECT_EQ(0, file->GetSharedFields()->Count());

    // An existing file is not emptied.
    ASSERT_TRUE(WriteFileBytes(path, "keep"));
    // WriteFileBytes opened the file without sharing it, which also shows that the first RegFile,
    // still alive, keeps no handle open between calls.
    auto again = Open(path);
    EXPECT_EQ("keep", FileBytes(path));
}

TEST(Win32DataFile, TheWindowsDirectoryHoldsTheFile)
{
    char dir[MAX_PATH + 1];
    const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    const std::string path = Win32DataFile::InWindowsDirectory(RegFile::kFileName);
    // GetWindowsDirectoryA gives no trailing backslash unless the directory is a root, so one is
    // put in: C:\windows becomes C:\windows\Formwell.dat.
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
        // A temporary file or an old file set aside and not removed would appear here as a second
        // name.
        EXPECT_EQ(std::vector<std::string>{"Formwell.dat"}, folder.Names()) << m.name;

        auto reread = Open(path, m.method);
        ASSERT_EQ(RegFile::LoadResult::Read, reread->Load()) << m.name;
        ASSERT_EQ(1, reread->ProductCount()) << m.name;
        EXPECT_EQ("42-77", reread->Product(0).GetValue("SERI")) << m.name;
        EXPECT_TRUE(reread->IsLastProduct()) << m.name;
        // Saving right after loading has to give the same bytes, so nothing is lost or reordered
        // on the way through memory.
        ASSERT_EQ(RegFile::SaveResult::Written, reread->Save()) << m.name;
        EXPECT_EQ(saved, FileBytes(path)) << m.name;

        // A shorter content leaves nothing of the longer one behind, and
        // the file keeps its hidden attribute.
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
        // This RegFile is never loaded, so it has no product and no shared field to save; its
        // content comes to 30 bytes.
        auto shorter = Open(path, m.method);
        ASSERT_EQ(RegFile::SaveResult::Written, shorter->Save()) << m.name;
        EXPECT_EQ(shorter->Bytes(), FileBytes(path)) << m.name;
        EXPECT_EQ(30u, FileBytes(path).size()) << m.name;
        EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) << m.name;
    }
}

namespace {
std::string AccessRights(const std::string& path)
{
    DWORD needed = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<char> descriptor(needed ? needed : 1);
    char* text = nullptr;
    if (!needed || !GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed) ||
        !ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor.data(), SDDL_REVISION_1,
                                                              DACL_SECURITY_INFORMATION, &text, nullptr))
        return "<none>";
    std::string rights = text;
    // The conversion allocates the text itself and leaves it to the caller to free, hence the copy
    // into a string first.
    LocalFree(text);
    return rights;
}
}  // namespace

TEST(Win32DataFile, OnNTTheNewFileKeepsTheOldOnesAccessRights)
{
    TempFolder folder;
    const std::string path = folder.File(RegFile::kFileName);
    auto file = Open(path, Method::InPlace);
    // The rights a new file gets, with everyone allowed to write it too.
    const std::string fresh = AccessRights(path);
    // Finds the last allow entry without flags and replaces the text from there on with full
    // access (FA) for everyone (WD). For example, D:(A;;FA;;;BA)(A;;FA;;;SY) becomes
    // D:(A;;FA;;;BA)(A;;FA;;;WD). Inherited entries carry flags, as in (A;ID;, and do not match.
    const std::size_t everyone = fresh.rfind("(A;;");
    ASSERT_NE(std::string::npos, everyone) << fresh;
    const std::string rights = fresh.substr(0, everyone) + "(A;;FA;;;WD)";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(rights.c_str(), SDDL_REVISION_1, &descriptor,
                                                                     nullptr));
    SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor);   // Wine reports failure yet sets them
    LocalFree(descriptor);
    const std::string before = AccessRights(path);
    // The rights are read back instead of taken from the string that was set. If they still equal
    // those of a new file, the check after the save could not tell kept rights from fresh ones.
    if (before == fresh)
        GTEST_SKIP() << "this file system keeps no access rights of its own (" << before << ")";

    Fill(*file, "1");
    ASSERT_EQ(RegFile::SaveResult::Written, file->Save());
    EXPECT_EQ(file->Bytes(), FileBytes(path));
    EXPECT_EQ(before, AccessRights(path)) << "a new file gets " << fresh;
}

TEST(Win32DataFile, ReadsNoMoreThanTheLimit)
{
    TempFolder folder;
    const std::string path = folder.File("big.dat");
    ASSERT_TRUE(WriteFileBytes(path, std::string(70000, 'x')));
    Win32DataFile file(path);
    std::string bytes;
    // A file longer than the limit is not an error: Read succeeds and gives the first kReadLimit
    // bytes.
    ASSERT_TRUE(file.Read(RegFile::kReadLimit, &bytes));
    EXPECT_EQ(RegFile::kReadLimit, bytes.size());
    DeleteFileA(path.c_str());
    // The same object now reports the file as gone, so the answer comes from the disk at the time
    // of the call, and neither call creates the file again.
    EXPECT_FALSE(file.Read(RegFile::kReadLimit, &bytes));
    EXPECT_EQ(DataFile::Status::Missing, file.Check());
}

TEST(Win32DataFile, AReadOnlyFileIsReadButNotWritten)
{
    TempFolder folder;
    const std::string path = folder.File(RegFile::kFileName);
    {
        // This RegFile has a scope of its own, so the rest of the test uses one that was opened
        // when the file was already read-only.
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
    // The fields in memory can still be changed; it is Save() that refuses, with a result of its
    // own and not the general Failed.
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
    // A Load() that fails leaves the product already in memory untouched.
    EXPECT_EQ(1, file->ProductCount());
    // Opening creates a missing file, but saving does not: it reports Missing and leaves the
    // folder empty.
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
        // The handle shares reading only, so until it is closed Windows lets nobody write, rename
        // or delete the file. That stops both methods.
        EXPECT_EQ(RegFile::SaveResult::Failed, file->Save()) << m.name;
        CloseHandle(held);
        EXPECT_EQ(old, FileBytes(path)) << m.name;
        // The failed save has also removed its own temporary file.
        EXPECT_EQ(std::vector<std::string>{"Formwell.dat"}, folder.Names()) << m.name;

        // The two failures have cost nothing in memory: the same RegFile saves the "new" content
        // as soon as the way is free.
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
    // The leftover is written after the RegFile was opened, so it is Save() that meets it. It is
    // made long so that a save which wrote over it without cutting it to length would leave filler
    // at the end and fail the comparison.
    ASSERT_TRUE(WriteFileBytes(temp, std::string(100000, '\x01')));
    ASSERT_EQ(RegFile::SaveResult::Written, file->Save());
    EXPECT_EQ(file->Bytes(), FileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"Formwell.dat"}, folder.Names());
}

// A second program saves two different contents in turn until it is killed
// at some moment of its loop; the file must then be one of them, whole.
TEST(Win32DataFile, AProgramKilledWhileSavingLeavesTheOldOrTheNewFile)
{
    TempFolder programs;
    NineFiveProgram nineFive(programs);
    ASSERT_TRUE(nineFive.Ready());
    const std::string self = fw::ProgramPath();
    ASSERT_FALSE(self.empty());
    const struct {
        const char* name;
        std::string program;
    } systems[] = {{"NT", self}, {"95 family", nineFive.Path()}};

    std::string contents[2];
    SaveLoopContents(contents);
    for (const auto& system : systems) {
        TempFolder folder;
        const std::string path = folder.File(RegFile::kFileName);
        // The file starts out as one of the two contents, so a child killed before its first save
        // passes as well. After that, each child starts from what the check of the previous round
        // left.
        ASSERT_TRUE(WriteFileBytes(path, contents[1]));
        for (int kill = 0; kill < 100; ++kill) {
            char eventName[64];
            std::snprintf(eventName, sizeof eventName, "FwStoreSaveLoop-%lx-%d",
                          static_cast<unsigned long>(GetCurrentProcessId()), kill);
            // The kill number gives each child of a system an event name of its own, so a signal
            // cannot be taken for that of an earlier child.
            HANDLE started = CreateEventA(nullptr, TRUE, FALSE, eventName);
            ASSERT_NE(nullptr, started);
            HANDLE child = StartChildAs(system.program, std::string("save-loop|") + path + "|" + eventName);
            ASSERT_NE(nullptr, child);
            // With EXPECT and not ASSERT, a child that never signals is still killed and its
            // handles are closed.
            EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(started, 20000));
            // Spreads the kills over the save loop. As 37 and 29 have no common factor, 29 kills
            // in a row use each delay from 0 to 28 ms once: 0, 8, 16, 24, 3 and so on.
            Sleep(static_cast<DWORD>(kill * 37 % 29));
            TerminateProcess(child, 9);
            // TerminateProcess does not wait for the end of the process. Its files have to be
            // closed before the next lines look at them.
            WaitForSingleObject(child, 20000);
            CloseHandle(child);
            CloseHandle(started);

            const std::string now = ContentAtNextStart(path);
            EXPECT_TRUE(now == contents[0] || now == contents[1])
                << system.name << ", kill " << kill << ": " << now.size() << " bytes";
        }
    }
}

// On the 95 family a save cannot replace the file in one step. Killed as each
// step of it begins, the save leaves the old or the new content for the next
// start, never an empty file.
TEST(Win32DataFile, ASaveOnThe95FamilyKilledAtEachStepLeavesTheOldOrTheNewFile)
{
    TempFolder programs;
    NineFiveProgram nineFive(programs);
    ASSERT_TRUE(nineFive.Ready());
    std::string contents[2];
    SaveLoopContents(contents);

    int step = 0;
    // Each step starts in a new folder with contents[0], so one kill cannot affect the next. The
    // loop ends with the first child that gets through its save; the cap of 30 ends it if none
    // does.
    for (bool saved = false; !saved && step < 30; ++step) {
        TempFolder folder;
        const std::string path = folder.File(RegFile::kFileName);
        ASSERT_TRUE(WriteFileBytes(path, contents[0]));
        const int code = RunChildAs(nineFive.Path(), "save-steps|" + path + "|" + std::to_string(step));
        // Tested before the other exit codes: a child that does not run as the 95 family would
        // exercise the wrong way of saving, and its result would mean nothing.
        ASSERT_NE(kChildNotNineFive, code) << "the child does not run as a program of the 95 family";
        ASSERT_TRUE(code == kChildKilled || code == kChildSaved) << "step " << step << ": exit code " << code;
        saved = code == kChildSaved;

        const std::string now = ContentAtNextStart(path);
        EXPECT_TRUE(now == contents[0] || now == contents[1]) << "killed at step " << step << ": " << now.size()
                                                              << " bytes";
        // A save that ran to its end must show the new content, where a killed one may show
        // either, and must leave no helper file behind.
        if (saved) {
            EXPECT_EQ(contents[1], now);
            EXPECT_EQ(std::vector<std::string>{RegFile::kFileName}, folder.Names());
        }
    }
    // Writing, marking it complete, setting the old aside, putting the new
    // in and removing the old are at least that many steps.
    EXPECT_GE(step, 6);
    EXPECT_LT(step, 30);
}
