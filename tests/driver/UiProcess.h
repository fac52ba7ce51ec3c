#pragma once
// One program started by the UI driver: its process and main thread, a
// bounded wait for its end, and termination when it is still running as
// the object goes away, so a test never leaves a program behind.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

class UiProcess {
public:
    // The exit code a program terminated by the driver ends with.
    static constexpr DWORD kTerminatedExitCode = 0xDEAD;

    UiProcess() = default;
    ~UiProcess();
    UiProcess(const UiProcess&) = delete;
    UiProcess& operator=(const UiProcess&) = delete;

    // The command line is the quoted program followed by arguments as given
    // (the caller quotes them as the program expects). directory empty: the
    // test's own working directory. A program still running is terminated
    // first. On failure returns false and says why in error.
    bool Start(const std::string& program, const std::string& arguments, const std::string& directory,
               std::string* error);
    bool IsStarted() const { return process_ != nullptr; }
    bool IsRunning() const;
    // Waits at most timeoutMs; empty when the program is still running (or
    // none was started).
    std::optional<DWORD> WaitForExit(DWORD timeoutMs);
    // Ends a running program with kTerminatedExitCode and waits for it at
    // most waitMs.
    void Terminate(DWORD waitMs);

    HANDLE Handle() const { return process_.get(); }
    DWORD Id() const { return processId_; }
    DWORD MainThreadId() const { return threadId_; }

private:
    struct HandleCloser {
        void operator()(HANDLE handle) const { CloseHandle(handle); }
    };
    std::unique_ptr<void, HandleCloser> process_;
    DWORD processId_ = 0;
    DWORD threadId_ = 0;
};
