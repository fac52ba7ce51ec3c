#pragma once
#include <string>

namespace fw {

// The system's text for an error code, as the system gives it (with its
// line end); empty when the system has none.
std::string SystemErrorText(unsigned long code);

}  // namespace fw
