#include "ChildProcess.h"

#include "RegFile.h"
#include "Resources.h"
#include "ReminderKeeper.h"
#include "Win32DataFile.h"
#include "Win32ProfileStore.h"
#include "Win32WallClock.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {
const char kTaskVariable[] = "FW_STORE_CHILD";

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
    RegFile first(std::make_unique<Win32DataFile>(args[1]));
    RegFile second(std::make_unique<Win32DataFile>(args[1]));
    FillSaveLoopContent(first, 0);
    FillSaveLoopContent(second, 1);
    HANDLE started = OpenEventA(EVENT_MODIFY_STATE, FALSE, args[2].c_str());
    const DWORD until = GetTickCount() + 60000;
    for (int round = 0; static_cast<LONG>(until - GetTickCount()) > 0; ++round) {
        (round % 2 ? second : first).Save();
        if (round == 0 && started)
            SetEvent(started);
    }
    return 3;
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

int RunTask(const std::string& task)
{
    const std::vector<std::string> args = Split(task);
    if (args[0] == "save-loop")
        return SaveLoop(args);
    if (args[0] == "add-reminder")
        return AddReminder(args);
    return 2;
}

// Runs before main, so that a child never starts the tests itself.
[[maybe_unused]] const bool childDone = [] {
    char task[1024];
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
    std::string commandLine = "\"" + self + "\"";
    SetEnvironmentVariableA(kTaskVariable, task.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process);
    SetEnvironmentVariableA(kTaskVariable, nullptr);
    if (!started)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

int RunChild(const std::string& task)
{
    HANDLE child = StartChild(task);
    if (!child)
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(child, 30000) != WAIT_OBJECT_0 || !GetExitCodeProcess(child, &code))
        code = static_cast<DWORD>(-1);
    CloseHandle(child);
    return static_cast<int>(code);
}

void FillSaveLoopContent(RegFile& file, int round)
{
    // Different sizes, so that a mixture of the two would show.
    const int count = round == 0 ? 150 : 200;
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
