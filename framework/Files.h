#pragma once
#include <string>

namespace fw {

// The whole file's bytes; false when it cannot be opened or read (bytes
// then hold what was read before the failure).
bool ReadWholeFile(const std::string& path, std::string* bytes);

}  // namespace fw
