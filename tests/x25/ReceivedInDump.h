#pragma once
// The received bytes as a modem dump shows them: the hexadecimal columns of
// every "Rcvd" block, in order (the character column hides control bytes).
#include <cstddef>
#include <sstream>
#include <string>

inline std::string ReceivedInDump(const std::string& dump)
{
    std::string bytes;
    bool received = false;
    std::size_t at = 0;
    while (at < dump.size()) {
        std::size_t end = dump.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = dump.size();
        const std::string line = dump.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        if (line.compare(0, 4, "Rcvd") == 0 || line.compare(0, 4, "Sent") == 0) {
            received = line.compare(0, 4, "Rcvd") == 0;
            continue;
        }
        const std::size_t bar = line.find("||");
        if (bar == std::string::npos) {
            received = false;   // a trace line ends the block
            continue;
        }
        if (!received)
            continue;
        std::istringstream hex(line.substr(0, bar));
        int offset = 0;
        hex >> offset;
        for (unsigned value = 0; hex >> std::hex >> value;)
            bytes += static_cast<char>(value);
    }
    return bytes;
}
