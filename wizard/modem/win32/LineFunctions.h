#pragma once
#include <windows.h>
#include <tapi.h>

#include <string>

// The telephony operations the modem path uses, as one table: either
// TAPI32.DLL bound at run time, or the built-in line provider that places
// the data call itself with Hayes commands on a COM port. Other libraries
// (the system information) may use the table too.
struct LineFunctions {
    LONG(WINAPI* Initialize)(LPHLINEAPP, HINSTANCE, LINECALLBACK, LPCSTR, LPDWORD);
    LONG(WINAPI* NegotiateAPIVersion)(HLINEAPP, DWORD, DWORD, DWORD, LPDWORD, LPLINEEXTENSIONID);
    LONG(WINAPI* Open)(HLINEAPP, DWORD, LPHLINE, DWORD, DWORD, DWORD_PTR, DWORD, DWORD, LPLINECALLPARAMS);
    LONG(WINAPI* MakeCall)(HLINE, LPHCALL, LPCSTR, DWORD, LPLINECALLPARAMS);
    LONG(WINAPI* GetID)(HLINE, DWORD, HCALL, DWORD, LPVARSTRING, LPCSTR);
    LONG(WINAPI* TranslateAddress)(HLINEAPP, DWORD, DWORD, LPCSTR, DWORD, DWORD, LPLINETRANSLATEOUTPUT);
    LONG(WINAPI* GetCallStatus)(HCALL, LPLINECALLSTATUS);
    LONG(WINAPI* Drop)(HCALL, LPCSTR, DWORD);
    LONG(WINAPI* DeallocateCall)(HCALL);
    LONG(WINAPI* Close)(HLINE);
    LONG(WINAPI* Shutdown)(HLINEAPP);
    LONG(WINAPI* GetDevCaps)(HLINEAPP, DWORD, DWORD, DWORD, LPLINEDEVCAPS);
};

// The error every operation answers when telephony is not there.
constexpr LONG kLineOperationUnavailable = static_cast<LONG>(0x80000049);

// TAPI32.DLL, loaded by name on the first call of any operation; each
// operation is looked up on its first use. A missing library or operation
// answers kLineOperationUnavailable.
const LineFunctions& TapiLineFunctions();

// The built-in provider: one line, a data modem on the given COM port.
const LineFunctions& BuiltInLineFunctions();
void SetBuiltInLinePort(const std::string& port);
