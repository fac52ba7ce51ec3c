// A stand-in for the mail system's MAPI32.DLL: MAPISendMail writes down
// what it was handed and answers what the test asks for. Loaded from the
// program's folder with WINEDLLOVERRIDES=mapi32=n.
//
// FW_MAPI_RECORD: the file the message is written to (appended).
// FW_MAPI_RESULT: the result to return (default 0, success).
#include <windows.h>

#include <mapi.h>

#include <cstdio>
#include <cstdlib>

namespace {
void Line(std::FILE* f, const char* name, const char* value)
{
    std::fprintf(f, "%s=%s\n", name, value ? value : "(null)");
}
}  // namespace

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message,
                                                           FLAGS flags, ULONG)
{
    char path[MAX_PATH];
    if (GetEnvironmentVariableA("FW_MAPI_RECORD", path, sizeof path) && message) {
        if (std::FILE* f = std::fopen(path, "ab")) {
            std::fprintf(f, "session=%lu window=%d flags=%lu\n", static_cast<unsigned long>(session),
                         uiParam != 0 && IsWindow(reinterpret_cast<HWND>(uiParam)) ? 1 : 0,
                         static_cast<unsigned long>(flags));
            Line(f, "subject", message->lpszSubject);
            Line(f, "type", message->lpszMessageType);
            Line(f, "received", message->lpszDateReceived);
            Line(f, "originator",
                 message->lpOriginator && message->lpOriginator->ulRecipClass == MAPI_ORIG
                     ? message->lpOriginator->lpszName
                     : "(none)");
            std::fprintf(f, "recipients=%lu\n", static_cast<unsigned long>(message->nRecipCount));
            for (ULONG i = 0; i < message->nRecipCount; ++i) {
                const MapiRecipDesc& r = message->lpRecips[i];
                std::fprintf(f, "to class=%lu name=%s address=%s\n", static_cast<unsigned long>(r.ulRecipClass),
                             r.lpszName ? r.lpszName : "(null)", r.lpszAddress ? r.lpszAddress : "(null)");
            }
            std::fprintf(f, "attachments=%lu\n", static_cast<unsigned long>(message->nFileCount));
            std::fprintf(f, "body<<%s>>\n", message->lpszNoteText ? message->lpszNoteText : "(null)");
            std::fclose(f);
        }
    }
    char result[16];
    if (GetEnvironmentVariableA("FW_MAPI_RESULT", result, sizeof result))
        return static_cast<ULONG>(std::strtoul(result, nullptr, 10));
    return SUCCESS_SUCCESS;
}
