// The WININIT.INI rule on any file content: it never reads outside the
// content, always adds the line, and keeps every byte that was there, in
// order.
#include "WininitRename.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string entry = "NUL=C:\\DISC\\BRV2.EXE\r\n";
    const std::string result = AddDeleteAtRestart(content, "C:\\DISC\\BRV2.EXE");
    if (result.find(entry) == std::string::npos || result.size() < content.size() + entry.size())
        std::abort();
    std::size_t at = 0;
    for (char c : result)
        if (at < content.size() && content[at] == c)
            ++at;
    if (at != content.size())
        std::abort();
    return 0;
}
