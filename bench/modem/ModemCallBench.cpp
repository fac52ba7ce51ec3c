// The modem call at 2400 bit/s through the registration host, from
// dialling to hang-up, next to the wire time of its bytes plus the pauses
// the conversation prescribes, and next to an XMODEM transfer (Debian's
// lrzsz) of the same registration text over a line paced at the same rate.
// Run: build/native/bench/modem/modem_call_bench
#include "CommDevice.h"
#include "FieldList.h"
#include "HostCall.h"
#include "HostProcess.h"
#include "ModemCall.h"
#include "SerialDevice.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <stdlib.h>
#include <thread>

namespace {

constexpr long kBaud = 2400;

// Counts the bytes that cross the caller's port.
class CountingPort : public TerminalPort {
public:
    long sent = 0, received = 0;
    long Write(const std::uint8_t* data, long length) override
    {
        const long n = TerminalPort::Write(data, length);
        sent += n > 0 ? n : 0;
        return n;
    }
    long Read(std::uint8_t* buffer, long size) override
    {
        const long n = TerminalPort::Read(buffer, size);
        received += n > 0 ? n : 0;
        return n;
    }
};




double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

FieldList Registration()
{
    FieldList r;
    const char* fields[][2] = {
        {"FNAM", "Jane"}, {"LNAM", "Doe"}, {"ADDR", "127 Loopback Road"}, {"CITY", "Localhost"},
        {"PROV", "ON"}, {"PCOD", "K0K 1A0"}, {"CNTR", "Canada"}, {"EMAL", "jane.doe@example.com"},
        {"PHON", "613-555-0199"}, {"PDAT", "12/2026"}, {"SERL", "BRV2-0000-1234-5678"}, {"_CAL", "5550127"},
    };
    for (auto& f : fields)
        r.Set(f[0], f[1]);
    return r;
}

// A pseudo-terminal pair joined by a line that carries each byte in its
// wire time at the rate, in both directions.
struct PacedLine {
    int a = -1, b = -1;
    std::string pathA, pathB;
    std::atomic<bool> stop{false};
    std::thread relay;
    static int Open(std::string* path)
    {
        int m = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m);
        unlockpt(m);
        *path = ptsname(m);
        termios t{};
        int s = ::open(path->c_str(), O_RDWR | O_NOCTTY);
        tcgetattr(s, &t);
        cfmakeraw(&t);
        tcsetattr(s, TCSANOW, &t);
        ::close(s);
        return m;
    }
    PacedLine()
    {
        a = Open(&pathA);
        b = Open(&pathB);
        relay = std::thread([this] {
            using Clock = std::chrono::steady_clock;
            const auto byteTime = std::chrono::microseconds(10000000 / kBaud);
            std::string toB, toA;
            Clock::time_point nextB = Clock::now(), nextA = Clock::now();
            while (!stop) {
                pollfd p[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
                poll(p, 2, 1);
                char buffer[512];
                if (p[0].revents & POLLIN) {
                    const ssize_t n = ::read(a, buffer, sizeof buffer);
                    if (n > 0)
                        toB.append(buffer, n);
                }
                if (p[1].revents & POLLIN) {
                    const ssize_t n = ::read(b, buffer, sizeof buffer);
                    if (n > 0)
                        toA.append(buffer, n);
                }
                const auto now = Clock::now();
                auto pace = [&](std::string& q, Clock::time_point& next, int fd) {
                    if (q.empty()) {
                        next = now;
                        return;
                    }
                    std::size_t due = 0;
                    while (due < q.size() && next <= now) {
                        ++due;
                        next += byteTime;
                    }
                    if (due) {
                        const ssize_t w = ::write(fd, q.data(), due);
                        q.erase(0, w > 0 ? static_cast<std::size_t>(w) : 0);
                    }
                };
                pace(toB, nextB, b);
                pace(toA, nextA, a);
            }
        });
    }
    ~PacedLine()
    {
        stop = true;
        relay.join();
        ::close(a);
        ::close(b);
    }
};

}  // namespace

int main()
{
    // The modem call through the host.
    HostProcess host({"--baud", std::to_string(kBaud)});
    HostProcess::Write(host.folder + "/reply", "NSCR\n");
    HostProcess::Write(host.folder + "/behaviour", "connect");
    RealClock clock;
    CountingPort port;
    SerialDevice device(clock, port, host.terminal);
    TerminalDialer dialer(port, clock, host.terminal);
    QuietUi ui;
    DefaultTexts texts;
    const FieldList record = Registration();
    const auto start = std::chrono::steady_clock::now();
    ModemCall call(device, dialer, ui, texts, {"5550127", "6135550127"});
    const bool ok = call.Run(record, nullptr, false, nullptr);
    const double callSeconds = Seconds(start);
    const double wire = (port.sent + port.received) * 10.0 / kBaud;
    // What the conversation itself waits: the host's ring and its pause
    // before the start signal, the caller's pause and flush after CONNECT,
    // the flush before each of its two packets, the host's wait for a
    // further packet, the caller's pause before hanging up and the escape
    // guard times.
    const double pauses = 1.5 + 2.0 + 0.1 + 0.5 + 0.1 + 2 * 0.1 + 3.0 + 2.0 + 2.6;
    std::printf("modem call at %ld bit/s: %s, %ld bytes sent, %ld received\n", kBaud, ok ? "delivered" : "FAILED",
                port.sent, port.received);
    std::printf("  dialling to hang-up        %6.2f s\n", callSeconds);
    std::printf("  wire time                  %6.2f s\n", wire);
    std::printf("  prescribed pauses          %6.2f s\n", pauses);
    std::printf("  ratio to wire + pauses     %6.3f  (goal: at most 1.10)\n", callSeconds / (wire + pauses));

    // The same registration text by XMODEM over the same rate.
    std::string text = ">BeginFields\n";
    for (int i = 0; i < record.Count(); ++i) {
        const Field& f = record.At(i);
        if (f.Tag()[0] != '_')
            text += f.TagStr() + ":" + f.Str() + "\n";
    }
    text += ">EndFields\n";
    char folder[] = "/tmp/fwxmodem-XXXXXX";
    const std::string dir = mkdtemp(folder);
    HostProcess::Write(dir + "/registration.txt", text);
    double xmodemSeconds = 0;
    {
        PacedLine line;
        const auto t0 = std::chrono::steady_clock::now();
        const std::string rx = "cd '" + dir + "' && rx -X -q received.txt <'" + line.pathB + "' >'" + line.pathB +
                               "' 2>/dev/null";
        const std::string sx = "cd '" + dir + "' && sx -X -q registration.txt <'" + line.pathA + "' >'" +
                               line.pathA + "' 2>/dev/null";
        std::thread receiver([&] { (void)std::system(rx.c_str()); });
        (void)std::system(sx.c_str());
        receiver.join();
        xmodemSeconds = Seconds(t0);
    }
    const std::size_t blocks = (text.size() + 127) / 128;
    const double xmodemWire = (blocks * 133 + blocks + 3) * 10.0 / kBaud;
    std::printf("XMODEM of the registration text (%zu bytes, %zu blocks): %6.2f s, wire %5.2f s, ratio %6.3f\n",
                text.size(), blocks, xmodemSeconds, xmodemWire, xmodemSeconds / xmodemWire);
    std::printf("modem call / XMODEM time     %6.3f\n", callSeconds / xmodemSeconds);
    std::string rm = "rm -rf '" + dir + "'";
    (void)std::system(rm.c_str());
    return ok ? 0 : 1;
}
