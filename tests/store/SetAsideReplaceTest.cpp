// The save that sets the old file aside, stopped after every step it takes:
// afterwards the file, once RecoverSetAside has run, is the old content or
// the new one, whole.
#include "FileSteps.h"
#include "SetAsideReplace.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {
struct Stopped {};

// Files in memory. After `budget` steps the next one stops the save (a
// write stops half-way, leaving half its bytes); the steps named in
// `failing` fail.
class MemorySteps : public FileSteps {
public:
    std::map<std::string, std::string> files;
    int budget = -1;   // unlimited
    int taken = 0;
    std::set<std::string> failing;   // "rename <from>" or "write <path>"

    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    bool WriteWhole(const std::string& path, const std::string& bytes, const std::string&) override
    {
        if (Step()) {
            files[path] = bytes.substr(0, bytes.size() / 2);
            throw Stopped();
        }
        if (failing.count("write " + path))
            return false;
        files[path] = bytes;
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override
    {
        if (Step())
            throw Stopped();
        if (failing.count("rename " + from) || !files.count(from) || files.count(to))
            return false;
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    bool Remove(const std::string& path) override
    {
        if (Step())
            throw Stopped();
        return files.erase(path) != 0;
    }
    std::vector<std::string> Matching(const std::string& prefix, const std::string& suffix) override
    {
        std::vector<std::string> found;
        for (const auto& f : files)
            if (f.first.size() > prefix.size() + suffix.size() && f.first.compare(0, prefix.size(), prefix) == 0 &&
                f.first.compare(f.first.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(f.first);
        return found;
    }

private:
    bool Step() { return budget >= 0 && taken++ >= budget; }
};

const std::string kPath = "C:\\WINDOWS\\Formwell.dat";
const std::string kOld = "the old content";
const std::string kNew = "the new content, longer than the old";
}  // namespace

TEST(SetAsideReplace, StoppedAfterAnyStepTheOldOrTheNewContentIsFound)
{
    bool completed = false;
    for (int budget = 0; !completed && budget < 50; ++budget) {
        MemorySteps disk;
        disk.files[kPath] = kOld;
        disk.budget = budget;
        try {
            EXPECT_TRUE(ReplaceSettingOldAside(disk, kPath, "00000abc", kNew));
            completed = true;
        } catch (const Stopped&) {
        }
        // The next start: another program with steps of its own.
        disk.budget = -1;
        RecoverSetAside(disk, kPath);
        ASSERT_TRUE(disk.files.count(kPath)) << "stopped after " << budget << " steps";
        const std::string now = disk.files[kPath];
        EXPECT_TRUE(now == kOld || now == kNew) << "stopped after " << budget << " steps: " << now;
        if (completed) {
            EXPECT_EQ(kNew, now);
            EXPECT_EQ(1u, disk.files.size()) << "a complete save leaves nothing beside the file";
        }
    }
    EXPECT_TRUE(completed);
}

TEST(SetAsideReplace, ALeftoverCompleteNewFileWinsOverTheOldOneSetAside)
{
    MemorySteps disk;
    const SetAsideNames names(kPath, "0000beef");
    disk.files[names.setAside] = kOld;
    disk.files[names.complete] = kNew;
    disk.files[SetAsideNames(kPath, "00000001").writing] = "half of a";
    EXPECT_TRUE(RecoverSetAside(disk, kPath));
    EXPECT_EQ(kNew, disk.files[kPath]);
    EXPECT_FALSE(disk.files.count(names.setAside));

    MemorySteps onlyOld;
    onlyOld.files[names.setAside] = kOld;
    onlyOld.files[SetAsideNames(kPath, "00000001").writing] = "half of a";
    EXPECT_TRUE(RecoverSetAside(onlyOld, kPath));
    EXPECT_EQ(kOld, onlyOld.files[kPath]);

    // With the file in place nothing is touched.
    MemorySteps present;
    present.files[kPath] = kOld;
    present.files[names.complete] = kNew;
    EXPECT_FALSE(RecoverSetAside(present, kPath));
    EXPECT_EQ(kOld, present.files[kPath]);
}

TEST(SetAsideReplace, AFailedStepLeavesTheOldFileInPlace)
{
    const SetAsideNames names(kPath, "00000abc");
    struct Case {
        const char* failing;
        bool recovered;   // the old file is back only after RecoverSetAside
    } cases[] = {
        {"", false},   // nothing fails: the new content is in place
        {"write ", false},
        {"rename .tmp", false},
        {"rename path", false},     // the old file cannot be set aside (another program has it open)
        {"rename .new", false},     // the new one cannot be put in place: the old one goes back
        {"rename .new+.old", true}, // nor can the old one: it stays set aside for the next start
    };
    for (const Case& c : cases) {
        MemorySteps disk;
        disk.files[kPath] = kOld;
        const std::string f = c.failing;
        if (f == "write ")
            disk.failing.insert("write " + names.writing);
        if (f == "rename .tmp")
            disk.failing.insert("rename " + names.writing);
        if (f == "rename path")
            disk.failing.insert("rename " + kPath);
        if (f.rfind("rename .new", 0) == 0)
            disk.failing.insert("rename " + names.complete);
        if (f == "rename .new+.old")
            disk.failing.insert("rename " + names.setAside);

        const bool saved = ReplaceSettingOldAside(disk, kPath, "00000abc", kNew);
        EXPECT_EQ(f.empty(), saved) << c.failing;
        EXPECT_EQ(!c.recovered, disk.files.count(kPath) == 1) << c.failing;
        disk.failing.clear();
        RecoverSetAside(disk, kPath);
        EXPECT_EQ(saved ? kNew : kOld, disk.files[kPath]) << c.failing;
        EXPECT_EQ(1u, disk.files.size()) << c.failing;
    }
}
