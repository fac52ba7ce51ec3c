#pragma once
#include <string>

namespace fw {

// This program's own file path; empty when the system cannot give it.
std::string ProgramPath();
// The folder of that file, ending in a backslash.
std::string ProgramDirectory();
// A string resource; empty when the build has none with the id.
std::string LoadResString(unsigned id);
// A custom resource's bytes, alive for the process lifetime.
bool FindCustomResource(const char* type, const char* name, const char** data, std::size_t* size);

}  // namespace fw
