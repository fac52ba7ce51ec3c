#pragma once
#include <string>

namespace fw {

// A string resource; empty when the build has none with the id.
std::string LoadResString(unsigned id);
// A custom resource's bytes, alive for the process lifetime.
bool FindCustomResource(const char* type, const char* name, const char** data, std::size_t* size);

}  // namespace fw
