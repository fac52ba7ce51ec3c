/*
 * Loads a string resource and cuts out the requested line, splitting at line feeds and dropping
 * one trailing carriage return.
 */
#include "ResourceLines.h"

#include <windows.h>

std::string ResourceLines::Line(int stringId, int line)
{
    char buffer[1024];
    const int n = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(stringId), buffer, sizeof buffer);
    const std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    std::size_t start = 0;
    for (int at = 1; start <= text.size(); ++at) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (at == line) {
            std::string found = text.substr(start, end - start);
            if (!found.empty() && found.back() == '\r')
                found.pop_back();
            return found;
        }
        start = end + 1;
    }
    return std::string();
}
