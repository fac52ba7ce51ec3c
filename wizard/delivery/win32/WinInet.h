#pragma once
#include <windows.h>
#include <wininet.h>

#include <string>

// WinINet, bound once per process when the library and every entry point
// the Internet method uses are there.
struct WinInet {
    DWORD(WINAPI* AttemptConnect)(DWORD);
    BOOL(WINAPI* CloseHandle)(HINTERNET);
    BOOL(WINAPI* ReadFile)(HINTERNET, LPVOID, DWORD, LPDWORD);
    HINTERNET(WINAPI* OpenUrl)(HINTERNET, LPCSTR, LPCSTR, DWORD, DWORD, DWORD_PTR);
    BOOL(WINAPI* GetConnectedState)(LPDWORD, DWORD);
    BOOL(WINAPI* SetOption)(HINTERNET, DWORD, LPVOID, DWORD);
    HINTERNET(WINAPI* Open)(LPCSTR, DWORD, LPCSTR, LPCSTR, DWORD);
    INTERNET_STATUS_CALLBACK(WINAPI* SetStatusCallback)(HINTERNET, INTERNET_STATUS_CALLBACK);
    // The FTP session and the HTTP status.
    HINTERNET(WINAPI* Connect)(HINTERNET, LPCSTR, INTERNET_PORT, LPCSTR, LPCSTR, DWORD, DWORD, DWORD_PTR);
    HINTERNET(WINAPI* FtpOpenFile)(HINTERNET, LPCSTR, DWORD, DWORD, DWORD_PTR);
    BOOL(WINAPI* WriteFile)(HINTERNET, LPCVOID, DWORD, LPDWORD);
    BOOL(WINAPI* FtpCommand)(HINTERNET, BOOL, DWORD, LPCSTR, DWORD_PTR, HINTERNET*);
    BOOL(WINAPI* GetLastResponseInfo)(LPDWORD, LPSTR, LPDWORD);
    BOOL(WINAPI* HttpQueryInfo)(HINTERNET, DWORD, LPVOID, LPDWORD, LPDWORD);
    HMODULE module;
};

// Binds on the first call, and again on later calls while binding failed;
// null when WinINet cannot be used.
const WinInet* BindWinInet();
// The text for a WinINet error: the library's message, with the server's
// last answer for an extended error; at most limit characters.
std::string WinInetErrorText(DWORD code, std::size_t limit);
