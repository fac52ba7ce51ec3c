// A request head at the centre's page, and the page's escaping of values.
#include "WebPages.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    HttpRequest request;
    if (ParseRequestHead(bytes, request))
        PageOf(request.path);
    const std::string html = HtmlText(bytes);
    // No byte of a value may open markup.
    if (html.find('<') != std::string::npos && html.find("<span class=\"ctl\">") == std::string::npos)
        __builtin_trap();
    return 0;
}
