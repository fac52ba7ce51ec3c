#pragma once
#include <cstddef>
#include <string>

// The drop-location file names the FTP host and the directory an upload
// goes to: "host/dir/" on its first line. At most the first 500 bytes count.
constexpr std::size_t kDropLocationReadLimit = 500;
// Host and directory each fit 127 characters; a longer one is refused,
// never cut, so an upload cannot land on a host or path nobody named.
constexpr std::size_t kDropLocationPartLimit = 127;

enum class DropLocationResult { Ok, Empty, NoSlash, TooLong };

// host gets the text before the first '/', directory the text from that
// '/' to the end of the first line. Both are empty unless the result is Ok.
DropLocationResult ParseDropLocation(const char* data, std::size_t size, std::string* host,
                                     std::string* directory);
