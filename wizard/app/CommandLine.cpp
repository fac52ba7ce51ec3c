/*
 * Cuts one command-line string into arguments and hands them in order to the virtual ParseParam,
 * so a derived class can take its own first and pass the rest to the base. The base keeps state
 * between calls, so order matters: what a bare argument means depends on the flags and names
 * before it.
 */
#include "CommandLine.h"

#include <cstring>
#include <strings.h>

std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> args;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        std::string arg;
        bool quoted = false;
        while (i < n) {
            char c = line[i];
            if (!quoted && (c == ' ' || c == '\t'))
                break;
            // The run is counted first because its meaning depends on what follows. Before a
            // quote, three backslashes give one backslash and a literal quote; two give one
            // backslash and leave the quote to open or close a group.
            if (c == '\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        arg.push_back('"');
                        ++i;
                    }
                } else {
                    arg.append(slashes, '\\');
                }
                continue;
            }
            if (c == '"') {
                // Inside quotes a doubled quote is one literal quote and the group stays open, so
                // "a""b" yields a"b.
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg.push_back(c);
            ++i;
        }
        // Pushed even when empty, so "" still counts as an argument.
        args.push_back(arg);
    }
    return args;
}

void CommandLineInfo::ParseParam(const char* param, bool flag, bool /*last*/)
{
    if (flag) {
        if (strcasecmp(param, "p") == 0) {
            shellCommand = FilePrint;
        } else if (strcasecmp(param, "pt") == 0) {
            shellCommand = FilePrintTo;
            printToArgs_ = 0;
        } else if (strcasecmp(param, "dde") == 0) {
            shellCommand = FileDDE;
        } else if (strcasecmp(param, "nologo") == 0) {
            showSplash = false;
        }
        return;
    }
    // Only FileNew becomes FileOpen; a print command given earlier is kept.
    if (fileName.empty()) {
        fileName = param;
        if (shellCommand == FileNew)
            shellCommand = FileOpen;
        return;
    }
    if (shellCommand == FilePrintTo) {
        switch (printToArgs_++) {
        case 0: printerName = param; break;
        case 1: driverName = param; break;
        case 2: portName = param; break;
        default: break;
        }
    }
}

void ParseCommandLine(const std::string& line, CommandLineInfo& info)
{
    std::vector<std::string> args = SplitCommandLine(line);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool flag = !a.empty() && (a[0] == '/' || a[0] == '-');
        // One leading mark is dropped: "/pt" arrives as "pt", "--x" as "-x".
        info.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == args.size());
    }
}
