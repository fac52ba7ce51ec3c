// The registration host a maker runs: a modem on a pseudo-terminal that
// answers the wizard's call and stores each registration it receives.
#include "HayesModem.h"
#include "HostSession.h"
#include "PadDefaults.h"
#include "PtyLine.h"
#include "RegistrationStore.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {
// The handler does nothing but set this flag, as little else is allowed inside a signal handler.
// The main loop polls it once a round and leaves through the normal return, so the modem's
// destructor still ends a running call.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int)
{
    gStop = 1;
}

const char* kUsage =
    "usage: formwell-host [options]\n"
    "  --store DIR        where each call's registration is kept (default: registrations)\n"
    "  --link PATH        make PATH a symbolic link to the line's terminal (a Wine COM port)\n"
    "  --baud N           line rate in bit/s (default 2400)\n"
    "  --ber X            bit error rate on the line in data mode (default 0)\n"
    "  --seed N           seed of the line noise (default 1)\n"
    "  --reply FILE       the answer's command records, one a line, read at each call (see HostSession.h)\n"
    "  --behaviour FILE   what the next call meets, read at each command (default: connect):\n"
    "                     connect busy noanswer nocarrier nodialtone mute silent nakall garbage\n"
    "                     oversize badrecord padsilent, or drop N (the line drops after N bytes of data)\n"
    "  --pad FILE         the PAD's settings over the build's, read again at each call (identity,\n"
    "                     password, address, banner, direct NUMBERS: the numbers that reach the host\n"
    "                     without the network, echo all|commands: whether the identity and password\n"
    "                     are echoed too)\n";
}  // namespace

// Exit codes are 2 for a bad command line, 1 when the line cannot be opened or hung up, and 0
// after a stop signal or --help. The built-in PAD settings are filled in before the options are
// parsed, so that a --pad file is read over them.
int main(int argc, char** argv)
{
    HayesModem::Settings settings;
    settings.pad.identity = FW_PAD_IDENTITY;
    settings.pad.password = FW_PAD_PASSWORD;
    settings.pad.address = FW_PAD_ADDRESS;
    settings.pad.directNumbers = FW_PAD_DIRECT_NUMBERS;
    std::string store = "registrations", link;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not mistake a value for an
        // option. An option at the very end has no value and stops the program with code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--store")
            store = value();
        else if (a == "--link")
            link = value();
        else if (a == "--baud")
            settings.baud = std::atol(value().c_str());
        else if (a == "--ber")
            settings.bitErrorRate = std::atof(value().c_str());
        else if (a == "--seed")
            settings.seed = static_cast<unsigned>(std::atol(value().c_str()));
        else if (a == "--behaviour")
            settings.behaviourFile = value();
        else if (a == "--reply")
            settings.replyFile = value();
        else if (a == "--pad") {
            std::string error;
            if (!settings.pad.ReadFile(value(), &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 2;
            }
        }
        else {
            std::fprintf(stderr, "%s", kUsage);
            return a == "--help" ? 0 : 2;
        }
    }
    // This also catches text that is no number, since atol turns "fast" into 0.
    if (settings.baud < 300 || settings.baud > 115200) {
        std::fprintf(stderr, "--baud must lie between 300 and 115200\n");
        return 2;
    }

    PtyLine line(settings.baud, link);
    std::string error;
    if (!line.Open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The order of these objects matters because they are destroyed in reverse. The modem goes
    // first and joins its session thread, which may still be storing a call in registrations; the
    // line its callback sends to also outlives it.
    RegistrationStore registrations(store);
    HayesModem modem(settings, registrations, [&](const std::string& bytes) { line.Send(bytes); });
    bool dropped = false;
    // FromCaller triggers this callback from inside the loop below, on the same thread, so a plain
    // bool is enough.
    modem.OnLineDrop([&] { dropped = true; });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("ready %s\n", line.TerminalPath().c_str());
    // Output to a pipe is buffered, so without the flush a program waiting for the ready line
    // could wait forever.
    std::fflush(stdout);
    while (!gStop) {
        line.Pump(5);
        // All bytes of one batch share this time, so the modem sees no pause between them and
        // measures its guard times from batch to batch.
        const auto now = PtyLine::Clock::now();
        for (char c : line.Receive(now)) {
            modem.FromCaller(static_cast<std::uint8_t>(c), now);
            if (dropped)
                break;   // the rest was sent into a line that is gone
        }
        // The flag is cleared before the next round, and Tick is skipped for this one. The modem
        // is already back in command state and can take a new call once the terminal has been hung
        // up.
        if (dropped) {
            dropped = false;
            if (!line.HangUp(&error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            continue;
        }
        // Runs on rounds without input too, because dial results, the escape's closing pause and
        // the host's output do not depend on new bytes.
        modem.Tick(now);
    }
    return 0;
}
