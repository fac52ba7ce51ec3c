/*
 * Loads WININET at run time and resolves its entry points into one table shared by the whole
 * process. BindWinInet fills a local table and publishes it only when every lookup succeeded, so
 * callers get a complete table or null. WinInetErrorText uses the same table and module to turn an
 * error code into text, and still tries the system's messages when nothing is bound.
 */
#include "WinInet.h"

namespace {
WinInet gInet;
bool gBound = false;

template <typename F>
bool Find(HMODULE module, const char* name, F* out)
{
    *out = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return *out != nullptr;
}
}  // namespace

const WinInet* BindWinInet()
{
    if (gBound)
        return &gInet;
    HMODULE m = LoadLibraryA("WININET");
    if (!m)
        return nullptr;
    WinInet w{};
    w.module = m;
    // The chain stops at the first missing name, leaving gBound false and gInet untouched.
    gBound = Find(m, "InternetAttemptConnect", &w.AttemptConnect) && Find(m, "InternetCloseHandle", &w.CloseHandle) &&
             Find(m, "InternetReadFile", &w.ReadFile) && Find(m, "InternetOpenUrlA", &w.OpenUrl) &&
             Find(m, "InternetGetConnectedState", &w.GetConnectedState) &&
             Find(m, "InternetSetOptionA", &w.SetOption) && Find(m, "InternetOpenA", &w.Open) &&
             Find(m, "InternetSetStatusCallback", &w.SetStatusCallback) && Find(m, "InternetConnectA", &w.Connect) &&
             Find(m, "FtpOpenFileA", &w.FtpOpenFile) && Find(m, "InternetWriteFile", &w.WriteFile) &&
             Find(m, "FtpCommandA", &w.FtpCommand) &&
             Find(m, "InternetGetLastResponseInfoA", &w.GetLastResponseInfo) &&
             Find(m, "HttpQueryInfoA", &w.HttpQueryInfo);
    if (!gBound)
        return nullptr;
    gInet = w;
    return &gInet;
}

std::string WinInetErrorText(DWORD code, std::size_t limit)
{
    std::string text;
    // An extended error means the server's own reply holds the reason. If that reply is empty or
    // cannot be read, the general message below is used.
    if (code == ERROR_INTERNET_EXTENDED_ERROR && gBound) {
        DWORD error = 0;
        char buffer[1024];
        DWORD size = sizeof buffer;
        if (gInet.GetLastResponseInfo(&error, buffer, &size))
            text.assign(buffer, size < sizeof buffer ? size : sizeof buffer - 1);
    }
    if (text.empty()) {
        char* message = nullptr;
        // Inserts are ignored because no arguments are passed for them. The system allocates the
        // buffer, so it goes back through LocalFree; on failure the pointer stays null.
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       gBound ? gInet.module : nullptr, code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
        if (message) {
            text = message;
            LocalFree(message);
        }
    }
    // System messages usually end in a line break; trimming first keeps it from counting towards
    // the limit.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.size() > limit)
        text.resize(limit);
    return text;
}
