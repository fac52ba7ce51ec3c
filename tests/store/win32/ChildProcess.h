#pragma once
// The test binary doubles as the other program that some tests need: started
// with FW_STORE_CHILD set, it does that one task before any test runs and
// ends.
#include <windows.h>

#include <string>

class RegFile;

// Starts this binary as a child doing the task; the handle is the caller's
// to close. Null when it could not be started.
HANDLE StartChild(const std::string& task);
// The same with another copy of this binary (one the system treats
// differently, say as a program of the 95 family).
HANDLE StartChildAs(const std::string& program, const std::string& task);
// Starts the child, waits for it and gives its exit code (-1 when it could
// not be started or did not end in time).
int RunChild(const std::string& task);
int RunChildAs(const std::string& program, const std::string& task);

// What the save-steps child ends with: killed by itself at the step, all
// steps done, or not running as a program of the 95 family.
constexpr int kChildKilled = 9;
constexpr int kChildSaved = 0;
constexpr int kChildNotNineFive = 5;

// The two contents the save-loop child writes in turn: round 0 and round 1.
void FillSaveLoopContent(RegFile& file, int round);
