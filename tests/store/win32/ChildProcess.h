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
// Starts the child, waits for it and gives its exit code (-1 when it could
// not be started or did not end in time).
int RunChild(const std::string& task);

// The two contents the save-loop child writes in turn: round 0 and round 1.
void FillSaveLoopContent(RegFile& file, int round);
