/*
 * Runs the test binary again as a separate process, so that a test can have a save killed midway
 * or data written from outside. The parent puts the task text in an environment variable, starts
 * the program and clears the variable again. The child finds it while its globals are initialised,
 * splits it at the bars, runs the matching task and ends with that task's result as its exit code.
 * Within a save task, KillingSteps stands between the data file and the real file steps and ends
 * the process at a chosen one.
 */
#include "ChildProcess.h"

#include "RegFile.h"
#include "Resources.h"
#include "ReminderKeeper.h"
#include "Win32DataFile.h"
#include "Win32FileSteps.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
const char kTaskVariable[] = "FW_STORE_CHILD";

// Returns at least one part, even for empty text, so args[0] can be read unchecked. Empty parts
// are kept: "a||b" gives three, which keeps the later arguments in their places.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

// save-loop|path|event: saves the two contents in turn until killed,
// signalling the event after the first save. Gives up after a minute so
// that it never outlives a broken test for long.
int SaveLoop(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return 2;
    // Two objects on one path, each with its own content in memory, so that alternate saves
    // overwrite each other's result.
    RegFile first(std::make_unique<Win32DataFile>(args[1]));
    RegFile second(std::make_unique<Win32DataFile>(args[1]));
    FillSaveLoopContent(first, 0);
    FillSaveLoopContent(second, 1);
    // The event must already exist under this name; if it cannot be opened, the loop saves all the
    // same but signals nobody.
    HANDLE started = OpenEventA(EVENT_MODIFY_STATE, FALSE, args[2].c_str());
    const DWORD until = GetTickCount() + 60000;
    // The signed difference stays right when the tick count wraps: with until = 100 and a count 16
    // below the wrap, it is 116, still positive.
    for (int round = 0; static_cast<LONG>(until - GetTickCount()) > 0; ++round) {
        (round % 2 ? second : first).Save();
        if (round == 0 && started)
            SetEvent(started);
    }
    return 3;
}

// The real save steps, with the process killed when the step numbered
// `killAt` begins; a write is killed half-way, after half its bytes.
class KillingSteps : public FileSteps {
public:
    // Counts from 0, and only writes, renames and removals count; Exists and Matching pass through
    // without using up a number.
    explicit KillingSteps(int killAt) : killAt_(killAt) {}
    bool Exists(const std::string& path) override { return real_.Exists(path); }
    bool WriteWhole(const std::string& path, const std::string& bytes, const std::string& likeFile) override
    {
        if (Due()) {
            // The half goes through the real write, so what lies on the disk is what that call
            // leaves for a shorter content: 500 of 1001 bytes.
            real_.WriteWhole(path, bytes.substr(0, bytes.size() / 2), likeFile);
            Kill();
        }
        return real_.WriteWhole(path, bytes, likeFile);
    }
    bool Rename(const std::string& from, const std::string& to) override
    {
        if (Due())
            Kill();
        return real_.Rename(from, to);
    }
    bool Remove(const std::string& path) override
    {
        if (Due())
            Kill();
        return real_.Remove(path);
    }
    std::vector<std::string> Matching(const std::string& prefix, const std::string& suffix) override
    {
        return real_.Matching(prefix, suffix);
    }

private:
    // The count goes up on every call, so this is true for one step only.
    bool Due() { return step_++ == killAt_; }
    [[noreturn]] static void Kill()
    {
        // Ends the process at once, without destructors or other cleanup that could tidy up the
        // interrupted save. ExitProcess keeps the noreturn promise should the first call come
        // back.
        TerminateProcess(GetCurrentProcess(), kChildKilled);
        ExitProcess(kChildKilled);
    }
    Win32FileSteps real_;
    int killAt_;
    int step_ = 0;
};

// save-steps|path|step: saves round 1's content over the file, killed when
// that step of the save begins.
int SaveSteps(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return 2;
    // Declared before the data file that gets its address, so that it is destroyed after it.
    KillingSteps steps(std::atoi(args[2].c_str()));
    auto file = std::make_unique<Win32DataFile>(args[1], Win32DataFile::ReplaceMethod::ForThisSystem, &steps);
    // Checked before anything is saved, with an exit code of its own, so that the test can tell a
    // system using another method from a failed save.
    if (file->Method() != Win32DataFile::ReplaceMethod::SetOldAside)
        return kChildNotNineFive;
    RegFile regFile(std::move(file));
    FillSaveLoopContent(regFile, 1);
    return regFile.Save() == RegFile::SaveResult::Written ? kChildSaved : 1;
}

// add-reminder|key path|product code|product name
int AddReminder(const std::vector<std::string>& args)
{
    if (args.size() != 4)
        return 2;
    Win32ProfileStore store(args[1]);
    Win32WallClock clock;
    ReminderKeeper keeper(store, clock);
    return keeper.AddReminder(args[2], args[3], "C:\\child.exe", 20160, "EN", "") ? 0 : 1;
}

// An unknown task gives 2, the same as a wrong number of arguments.
int RunTask(const std::string& task)
{
    const std::vector<std::string> args = Split(task);
    if (args[0] == "save-loop")
        return SaveLoop(args);
    if (args[0] == "save-steps")
        return SaveSteps(args);
    if (args[0] == "add-reminder")
        return AddReminder(args);
    return 2;
}

// Runs before main, so that a child never starts the tests itself.
[[maybe_unused]] const bool childDone = [] {
    char task[1024];
    // Gives 0 when the variable is not set, which is the normal test run, and the size needed,
    // terminator included, when the text does not fit. Only a length below the buffer size means a
    // whole task.
    const DWORD n = GetEnvironmentVariableA(kTaskVariable, task, sizeof task);
    if (n == 0 || n >= sizeof task)
        return false;
    ExitProcess(static_cast<UINT>(RunTask(std::string(task, n))));
}();
}  // namespace

HANDLE StartChild(const std::string& task)
{
    const std::string self = fw::ProgramPath();
    if (self.empty())
        return nullptr;
    return StartChildAs(self, task);
}

HANDLE StartChildAs(const std::string& program, const std::string& task)
{
    std::string commandLine = "\"" + program + "\"";
    // The child inherits the environment as it is when CreateProcessA runs, so the variable is set
    // before it and cleared after it, whether or not it succeeded; otherwise later children would
    // take up this task too. The environment belongs to the whole process, so calls must not
    // overlap between threads.
    SetEnvironmentVariableA(kTaskVariable, task.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    SetEnvironmentVariableA(kTaskVariable, nullptr);
    if (!started)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

namespace {
// Takes over the handle and closes it on every path. A child still running after 30 seconds gives
// -1 and is not ended by this.
int WaitForChild(HANDLE child)
{
    if (!child)
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(child, 30000) != WAIT_OBJECT_0 || !GetExitCodeProcess(child, &code))
        code = static_cast<DWORD>(-1);
    CloseHandle(child);
    return static_cast<int>(code);
}
}  // namespace

int RunChild(const std::string& task)
{
    return WaitForChild(StartChild(task));
}

int RunChildAs(const std::string& program, const std::string& task)
{
    return WaitForChild(StartChildAs(program, task));
}

void FillSaveLoopContent(RegFile& file, int round)
{
    // Different sizes, so that a mixture of the two would show.
    const int count = round == 0 ? 150 : 200;
    // Round 0 holds 150 * 255 = 38250 bytes of values and round 1 holds 200 * 180 = 36000; tags
    // and letters differ in case or first letter too.
    const std::size_t length = round == 0 ? 255 : 180;
    FieldList fields;
    for (int i = 0; i < count; ++i) {
        char tag[8];
        std::snprintf(tag, sizeof tag, "%c%03d", round == 0 ? 'A' : 'B', i);
        fields.Set(tag, std::string(length, static_cast<char>((round == 0 ? 'a' : 'A') + i % 26)));
    }
    file.MergeSharedFields(fields);
    file.FindProduct("HALV", round == 0 ? "ZQA1" : "ZQB1");
}
