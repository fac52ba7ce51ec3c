// The long run over a noisy line: many calls at 2400 bit/s through the
// registration host with bit errors on its line. Prints what was delivered;
// fails when fewer than 99 % arrive, when a delivered registration differs
// at the host, or when the wizard's side claims a success the host did not
// see. Run: build/native/tests/modem/modem_noisy_run [calls] [bit error rate] [lines]
#include "CommDevice.h"
#include "FieldList.h"
#include "HostCall.h"
#include "HostProcess.h"
#include "ModemCall.h"
#include "SerialDevice.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {




}  // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 200;
    const std::string ber = argc > 2 ? argv[2] : "1e-4";
    const int lines = argc > 3 ? std::atoi(argv[3]) : 20;
    std::atomic<int> next{0}, delivered{0}, mismatched{0}, falseSuccess{0};
    std::atomic<long> longestMs{0};
    std::mutex print;
    std::vector<std::thread> workers;
    for (int w = 0; w < lines; ++w) {
        workers.emplace_back([&, w] {
            HostProcess host({"--ber", ber, "--seed", std::to_string(w + 1)});
            HostProcess::Write(host.folder + "/reply", "SETF CITY Ottawa\nNSCR\n");
            HostProcess::Write(host.folder + "/behaviour", "connect");
            int hostCalls = 0;
            for (int i; (i = next++) < calls;) {
                RealClock clock;
                TerminalPort port;
                SerialDevice device(clock, port, host.terminal);
                TerminalDialer dialer(port, clock, host.terminal);
                QuietUi ui;
                DefaultTexts texts;
                FieldList record;
                record.Set("FNAM", "Caller" + std::to_string(i));
                record.Set("LNAM", "Noisy-Line");
                record.Set("ADDR", "127 Loopback Road, Localhost");
                record.Set("EMAL", "caller" + std::to_string(i) + "@example.com");
                record.Set("_CAL", "5550127");
                const auto start = std::chrono::steady_clock::now();
                ModemCall call(device, dialer, ui, texts, {"5550127", "6135550127"});
                const bool ok = call.Run(record, nullptr, false, nullptr);
                const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::steady_clock::now() - start)
                                                      .count());
                long seen = longestMs.load();
                while (ms > seen && !longestMs.compare_exchange_weak(seen, ms)) {
                }
                const std::string log = host.WaitForCalls(++hostCalls, 60);
                // This call's line in the host's log: the last one.
                const std::size_t end = log.size() > 0 ? log.size() - 1 : 0;
                const std::size_t begin = log.rfind('\n', end > 0 ? end - 1 : 0);
                const std::string line = log.substr(begin == std::string::npos ? 0 : begin + 1);
                const std::size_t at = line.find("call-");
                const std::string name = at == std::string::npos ? std::string() : line.substr(at, 13);
                if (ok) {
                    ++delivered;
                    const std::string expected = "TYPE:Register\nFNAM:Caller" + std::to_string(i) +
                                                 "\nLNAM:Noisy-Line\nADDR:127 Loopback Road, Localhost\nEMAL:caller" +
                                                 std::to_string(i) + "@example.com\n";
                    // The host acknowledged the registration when it kept
                    // it; whether our acknowledgement of its answer reached
                    // it is the host's affair.
                    if (name.empty())
                        ++falseSuccess;
                    else if (host.Read(name) != expected)
                        ++mismatched;
                }
                std::lock_guard<std::mutex> lock(print);
                std::printf("call %3d on line %2d: %s in %.1f s\n", i, w, ok ? "delivered" : "failed", ms / 1000.0);
                std::fflush(stdout);
            }
        });
    }
    for (auto& t : workers)
        t.join();
    const double share = calls ? 100.0 * delivered / calls : 0;
    std::printf("\n%d calls, bit error rate %s: %d delivered (%.1f %%), %d differing at the host, %d false "
                "successes, longest call %.1f s\n",
                calls, ber.c_str(), delivered.load(), share, mismatched.load(), falseSuccess.load(),
                longestMs.load() / 1000.0);
    return share >= 99.0 && mismatched == 0 && falseSuccess == 0 ? 0 : 1;
}
