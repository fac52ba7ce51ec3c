/*
 * Splits a short text into host and directory, clearing both outputs first so that a refused input
 * leaves them empty. For "host/in/" followed by a line break, host becomes "host" and directory
 * "/in/", with its leading slash.
 */
#include "DropLocation.h"

DropLocationResult ParseDropLocation(const char* data, std::size_t size, std::string* host,
                                     std::string* directory)
{
    host->clear();
    directory->clear();
    if (size > kDropLocationReadLimit)
        size = kDropLocationReadLimit;
    // The text ends at its first zero byte, as a C string would.
    std::string text(data, size);
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.erase(zero);
    if (text.empty())
        return DropLocationResult::Empty;
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return DropLocationResult::NoSlash;
    std::size_t end = text.find_first_of("\r\n", slash);
    if (end == std::string::npos)
        end = text.size();
    // Both lengths are checked before either output is written: 127 characters pass, 128 are
    // refused.
    if (slash > kDropLocationPartLimit || end - slash > kDropLocationPartLimit)
        return DropLocationResult::TooLong;
    *host = text.substr(0, slash);
    *directory = text.substr(slash, end - slash);
    return DropLocationResult::Ok;
}
