#pragma once
// The paths a test binary of the shipped data is given on its command line.
#include <string>

// Argument n after GoogleTest's own flags, as a path the program can open:
// under Wine a path of the build machine is reached through drive Z:.
std::string TestArgument(int n);
// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
