#pragma once
#include <cstddef>
#include <string>

class LineCapabilities;

// The named system parameter (the name compared without regard to case),
// written zero-terminated and cut to the buffer. On NT-family systems every
// name answers empty: the facts are read where the 95 family keeps them.
// Without lines the telephony answers are those of a system without it.
void GetSysParameter(const char* name, char* buffer, std::size_t size, LineCapabilities* lines = nullptr);
std::string GetSysParameter(const std::string& name, LineCapabilities* lines = nullptr);
