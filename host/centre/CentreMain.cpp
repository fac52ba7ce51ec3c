// The registration centre a maker runs: one store of every registration
// received, whatever the method, with its CSV export and a read-only page.
#include "CentreServer.h"
#include "CentreStore.h"
#include "Collector.h"
#include "CsvExport.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {
// Exit codes.
const int kDone = 0;
const int kSetAside = 1;   // collect: done, but some input was set aside
const int kUsage = 2;
const int kFailed = 3;     // the store, a folder or the output could not be used

const char* const kHelp =
    "usage: formwell-centre COMMAND [options]\n"
    "  collect [--store FILE] [--ftp DIR]... [--modem DIR]... [--mail DIR]... [--set-aside DIR]\n"
    "      takes the FTP drop's files, the registration host's call records (call-NNNN.rec) and\n"
    "      e-mail text files into the store; bad input is copied into the set-aside folder\n"
    "      (default: the store's name with .set-aside) with a .reason file\n"
    "  export [--store FILE] [--output FILE]   CSV of every registration (default: to stdout)\n"
    "  serve [--store FILE] [--port N]         read-only page on http://127.0.0.1:N/ (default 8031;\n"
    "                                          0 takes a free port); prints \"serving URL\"\n"
    "The store defaults to centre.db in the current folder.\n"
    "Exit codes: 0 done; 1 collect set something aside; 2 usage; 3 the store, a folder or the\n"
    "output could not be used.\n";

// The one thing the signal handler touches. Printing or closing files isn't allowed in a handler,
// so Serve hands this flag to the server's loop instead.
std::atomic<bool> gStop{false};
void OnSignal(int)
{
    gStop = true;
}

// The help goes to stderr here, so a mistyped export never mixes it into the CSV on stdout. An
// empty problem prints the help alone.
int Usage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "formwell-centre: %s\n", problem.c_str());
    std::fputs(kHelp, stderr);
    return kUsage;
}

int Collect(const std::string& storePath, const std::vector<Collector::Source>& sources, std::string setAside)
{
    // Tested before the store is opened, so a call with no folders doesn't touch it.
    if (sources.empty())
        return Usage("collect needs at least one --ftp, --modem or --mail folder");
    CentreStore store;
    if (!store.Open(storePath, false)) {
        std::fprintf(stderr, "formwell-centre: %s\n", store.Error().c_str());
        return kFailed;
    }
    // The default follows the store's path: "data/centre.db" gives "data/centre.db.set-aside".
    if (setAside.empty())
        setAside = storePath + ".set-aside";
    // The collector is handed std::cout while the summary uses printf. The two keep their order
    // because iostreams are in step with stdio by default.
    Collector collector(store, setAside, std::cout);
    const Collector::Counts c = collector.Collect(sources);
    std::printf("collected: %d new, %d again (further deliveries), %d files met before, %d set aside, "
                "%d still arriving, %d failed\n",
                c.stored, c.duplicates, c.seen, c.setAside, c.arriving, c.failures);
    // A failure outranks input set aside, so a run with both returns 3 and not 1.
    return c.failures ? kFailed : c.setAside ? kSetAside : kDone;
}

int Export(const std::string& storePath, const std::string& output)
{
    CentreStore store;
    std::vector<CentreStore::Row> rows;
    if (!store.Open(storePath, true) || !store.Registrations(rows, true)) {
        std::fprintf(stderr, "formwell-centre: %s\n", store.Error().c_str());
        return kFailed;
    }
    const std::string csv = CsvOf(rows);
    // "-" means stdout, the same as giving no output.
    if (output.empty() || output == "-") {
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        // Buffered output may fail only when flushed, for instance on a full disk; the exit code
        // has to tell of it.
        return std::fflush(stdout) == 0 ? kDone : kFailed;
    }
    // Whole or not at all: a half-written export never stands under its name.
    const std::string temp = output + ".part";
    // Binary mode keeps the line ends as CsvOf made them.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << csv;
    out.close();
    // Tested after closing, which writes out the last of the buffer. A file that could not be
    // opened shows up here too, as the stream stays in its failed state.
    if (!out || std::rename(temp.c_str(), output.c_str()) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "formwell-centre: cannot write %s\n", output.c_str());
        return kFailed;
    }
    return kDone;
}

int Serve(const std::string& storePath, long port)
{
    // Must come before the cast below: 65536 would turn into 0, which asks for a free port.
    if (port < 0 || port > 65535)
        return Usage("--port must lie between 0 and 65535");
    {
        // Opened just to report an unusable store at once. The block ends its life before the
        // server, which gets only the path, starts.
        CentreStore check;
        if (!check.Open(storePath, true)) {
            std::fprintf(stderr, "formwell-centre: %s\n", check.Error().c_str());
            return kFailed;
        }
    }
    CentreServer server(storePath);
    std::string why;
    if (!server.Listen(static_cast<unsigned short>(port), &why)) {
        std::fprintf(stderr, "formwell-centre: %s\n", why.c_str());
        return kFailed;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The port is asked of the server because with --port 0 it is known only after Listen.
    std::printf("serving http://127.0.0.1:%u/\n", server.Port());
    // Into a pipe stdout is buffered in blocks, so without the flush a program waiting for the
    // address would not see it while the server runs.
    std::fflush(stdout);
    server.Run(gStop);
    return kDone;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage("");
    const std::string command = argv[1];
    if (command == "--help" || command == "help") {
        std::fputs(kHelp, stdout);
        return kDone;
    }
    std::string store = "centre.db", output, setAside;
    long port = 8031;
    std::vector<Collector::Source> sources;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so a last argument standing alone is an error whatever its
        // name.
        if (i + 1 >= argc)
            return Usage(a + " needs a value");
        const std::string value = argv[++i];
        // The command is tested along with the option, so "serve --output x" is refused. The
        // folder options may be repeated and are kept in order, with "--ftp" stored as "ftp".
        if (a == "--store")
            store = value;
        else if (command == "collect" && (a == "--ftp" || a == "--modem" || a == "--mail"))
            sources.push_back({a.substr(2), value});
        else if (command == "collect" && a == "--set-aside")
            setAside = value;
        else if (command == "export" && a == "--output")
            output = value;
        else if (command == "serve" && a == "--port") {
            char* end = nullptr;
            port = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character that is no digit, so "80x" leaves end at the
            // "x". Empty text would leave it at the closing zero and pass, hence its own test. A
            // number too large becomes the largest long, which Serve refuses.
            if (value.empty() || *end != '\0')
                return Usage("--port needs a number");
        } else
            return Usage("unknown option " + a + " for " + command);
    }
    if (command == "collect")
        return Collect(store, sources, setAside);
    if (command == "export")
        return Export(store, output);
    if (command == "serve")
        return Serve(store, port);
    // Reached only after the options were accepted, so an unknown command with, say, --port is
    // reported as an unknown option first.
    return Usage("unknown command " + command);
}
