/*
 * Fills a LineFunctions table with thunks that forward to TAPI32.DLL, so the program needs no
 * link-time dependency on it. A thunk's first call runs Bound, which gets the module from Library
 * and looks up the export by name; the result stays in a static of that thunk. Callers can use
 * each entry without a null test, because a failed lookup becomes an error code.
 */
#include "LineFunctions.h"

namespace {

// The flag is set before loading, so a failed load is remembered and not tried again. The library
// is not freed here, since the bound pointers refer into it.
HMODULE Library()
{
    static bool tried = false;
    static HMODULE library = nullptr;
    if (!tried) {
        tried = true;
        library = LoadLibraryA("TAPI32.DLL");
    }
    return library;
}

// One operation: looked up once, remembered also when it is missing.
template <typename F>
F Bound(const char* name)
{
    HMODULE library = Library();
    return library ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

// Each expansion is a separate function with its own static pointer, typed after the table member.
// Drop, for example, looks up lineDrop once and then calls it directly.
#define FW_LINE_THUNK(member, exported, params, args)                                      \
    LONG WINAPI member params                                                                \
    {                                                                                        \
        using F = decltype(LineFunctions::member);                                           \
        static F bound = Bound<F>(exported);                                                     \
        return bound ? bound args : kLineOperationUnavailable;                                       \
    }

namespace thunk {
// The unsuffixed exports and lineGetDevCapsA take ANSI strings, matching the LPCSTR parameters.
FW_LINE_THUNK(Initialize, "lineInitialize", (LPHLINEAPP a, HINSTANCE b, LINECALLBACK c, LPCSTR d, LPDWORD e),
              (a, b, c, d, e))
FW_LINE_THUNK(NegotiateAPIVersion, "lineNegotiateAPIVersion",
              (HLINEAPP a, DWORD b, DWORD c, DWORD d, LPDWORD e, LPLINEEXTENSIONID f), (a, b, c, d, e, f))
FW_LINE_THUNK(Open, "lineOpen",
              (HLINEAPP a, DWORD b, LPHLINE c, DWORD d, DWORD e, DWORD_PTR f, DWORD g, DWORD h, LPLINECALLPARAMS i),
              (a, b, c, d, e, f, g, h, i))
FW_LINE_THUNK(MakeCall, "lineMakeCall", (HLINE a, LPHCALL b, LPCSTR c, DWORD d, LPLINECALLPARAMS e), (a, b, c, d, e))
FW_LINE_THUNK(GetID, "lineGetID", (HLINE a, DWORD b, HCALL c, DWORD d, LPVARSTRING e, LPCSTR f), (a, b, c, d, e, f))
FW_LINE_THUNK(TranslateAddress, "lineTranslateAddress",
              (HLINEAPP a, DWORD b, DWORD c, LPCSTR d, DWORD e, DWORD f, LPLINETRANSLATEOUTPUT g), (a, b, c, d, e, f, g))
FW_LINE_THUNK(GetCallStatus, "lineGetCallStatus", (HCALL a, LPLINECALLSTATUS b), (a, b))
FW_LINE_THUNK(Drop, "lineDrop", (HCALL a, LPCSTR b, DWORD c), (a, b, c))
FW_LINE_THUNK(DeallocateCall, "lineDeallocateCall", (HCALL a), (a))
FW_LINE_THUNK(Close, "lineClose", (HLINE a), (a))
FW_LINE_THUNK(Shutdown, "lineShutdown", (HLINEAPP a), (a))
FW_LINE_THUNK(GetDevCaps, "lineGetDevCapsA", (HLINEAPP a, DWORD b, DWORD c, DWORD d, LPLINEDEVCAPS e), (a, b, c, d, e))
}  // namespace thunk
#undef FW_LINE_THUNK

}  // namespace

const LineFunctions& TapiLineFunctions()
{
    // The entries follow the member order of LineFunctions. DeallocateCall, Close and Shutdown
    // each take a single handle, so a swap among them may compile unnoticed. Building the table
    // loads nothing.
    static const LineFunctions table = {
        thunk::Initialize, thunk::NegotiateAPIVersion, thunk::Open,  thunk::MakeCall,
        thunk::GetID,      thunk::TranslateAddress,    thunk::GetCallStatus, thunk::Drop,
        thunk::DeallocateCall, thunk::Close,           thunk::Shutdown,  thunk::GetDevCaps,
    };
    return table;
}
