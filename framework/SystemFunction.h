#pragma once
#include <windows.h>

namespace fw {

// A function of a system DLL bound when first needed rather than imported,
// so the loader does not map that DLL, and all it imports, before the
// program runs. Callers keep the answer; null when the system has none.
template <class Function>
Function BindSystemFunction(const char* library, const char* name)
{
    HMODULE module = LoadLibraryA(library);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace fw
