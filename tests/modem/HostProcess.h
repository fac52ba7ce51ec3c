#pragma once
// The registration host started as its own process on a pseudo-terminal,
// and the caller's end of that terminal as a port, for native runs against
// the real host.
#include "ModemPorts.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

class RealClock : public ModemClock {
public:
    unsigned long Milliseconds() override
    {
        using namespace std::chrono;
        return static_cast<unsigned long>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Wait(unsigned long ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

class TerminalPort : public BytePort {
public:
    ~TerminalPort() override { Close(); }
    bool Open(const std::string& name) override
    {
        fd_ = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        return fd_ >= 0;
    }
    void Close() override
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool IsOpen() const override { return fd_ >= 0; }
    long Write(const std::uint8_t* data, long length) override
    {
        long done = 0;
        while (done < length) {
            const ssize_t n = ::write(fd_, data + done, length - done);
            if (n < 0)
                return -1;
            done += n;
        }
        return done;
    }
    long Waiting() override
    {
        // Read ahead into our own buffer: the terminal has no count query
        // that we want to rely on.
        std::uint8_t buffer[512];
        ssize_t n;
        while (fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0)
            pending_.append(reinterpret_cast<const char*>(buffer), n);
        return static_cast<long>(pending_.size());
    }
    long Read(std::uint8_t* buffer, long size) override
    {
        Waiting();
        const long n = std::min<long>(size, static_cast<long>(pending_.size()));
        pending_.copy(reinterpret_cast<char*>(buffer), n);
        pending_.erase(0, n);
        return n;
    }
    void ClearErrors() override {}
    bool SetRate(long) override { return true; }
    std::string Describe() override { return std::string(); }

private:
    int fd_ = -1;
    std::string pending_;
};

class HostProcess {
public:
    std::string folder;
    std::string terminal;

    explicit HostProcess(const std::vector<std::string>& extra)
    {
        char pattern[] = "/tmp/fwhost-XXXXXX";
        folder = mkdtemp(pattern);
        // Everything the child needs is made before the fork: a child of a
        // process with threads may only call what is safe after a fork.
        std::vector<std::string> args = {FW_HOST_PROGRAM, "--store", folder + "/store", "--behaviour",
                                          folder + "/behaviour", "--reply", folder + "/reply"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {0};
        if (f && std::fgets(line, sizeof line, f)) {
            std::string s(line);
            if (s.rfind("ready ", 0) == 0)
                terminal = s.substr(6, s.find_last_not_of("\r\n") - 5);
        }
        out_ = f;
    }
    ~HostProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (out_)
            std::fclose(out_);
        std::string rm = "rm -rf '" + folder + "'";
        (void)std::system(rm.c_str());
    }
    // Written before the host starts reading them.
    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(folder + "/store/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits for the host to note the given number of calls.
    std::string WaitForCalls(int count, int seconds = 30) const
    {
        for (int i = 0; i < seconds * 10; ++i) {
            std::string log = Read("calls.log");
            int lines = 0;
            for (char c : log)
                lines += c == '\n';
            if (lines >= count)
                return log;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return Read("calls.log");
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};
