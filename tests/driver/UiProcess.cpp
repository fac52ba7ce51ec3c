/*
 * Starts a child program and keeps its process handle, which the running check, the waits and
 * termination all work through. Start first ends and lets go of an earlier program, so an object
 * follows one program at a time. The destructor goes through Terminate too, before the handle is
 * closed.
 */
#include "UiProcess.h"

#include <cstdio>
#include <vector>

namespace {
// Bound for the wait after TerminateProcess in the destructor.
const DWORD kTeardownWaitMs = 5000;
}  // namespace

UiProcess::~UiProcess()
{
    Terminate(kTeardownWaitMs);
}

bool UiProcess::Start(const std::string& program, const std::string& arguments, const std::string& directory,
                      std::string* error)
{
    Terminate(kTeardownWaitMs);
    // Terminate must come first, as it needs the handle closed here. With the ids cleared as well,
    // a failed start leaves the object as if nothing had been started.
    process_.reset();
    processId_ = threadId_ = 0;

    // CreateProcessA may write into the command line, so it gets a copy.
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &info)) {
        if (error) {
            char text[96];
            snprintf(text, sizeof text, "CreateProcess failed (error %lu) for ", GetLastError());
            *error = text + program;
        }
        return false;
    }
    // Only the thread's id is kept. The process handle stays open, so the exit code can still be
    // read after the program ends.
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    processId_ = info.dwProcessId;
    threadId_ = info.dwThreadId;
    return true;
}

bool UiProcess::IsRunning() const
{
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> UiProcess::WaitForExit(DWORD timeoutMs)
{
    if (!process_ || WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_.get(), &code))
        return std::nullopt;
    return code;
}

void UiProcess::Terminate(DWORD waitMs)
{
    if (!IsRunning())
        return;
    TerminateProcess(process_.get(), kTerminatedExitCode);
    // TerminateProcess may return before the process is gone, hence the wait.
    WaitForSingleObject(process_.get(), waitMs);
}
