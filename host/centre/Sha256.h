#pragma once
#include <string>

// The SHA-256 digest of bytes, as 32 raw bytes; the centre's fingerprint of
// a file it collected and of a registration's content.
std::string Sha256(const std::string& bytes);
// The digest as 64 lower-case hexadecimal digits.
std::string HexOf(const std::string& bytes);
