// The built-in line provider: where the system's telephony reports no line
// device (Wine's TAPI is a stub), the same operations place the data call
// with Hayes commands on a COM port. Its events reach the line manager
// through the callback, from a timer that fires while the manager pumps
// window messages, just as the system's telephony would deliver them. While
// the call is up the timer watches the port: a line that is lost (a port
// whose modem hung up, a pseudo-terminal whose far end closed) ends the
// call as disconnected, as the system's telephony reports a lost carrier.
#include "HayesCall.h"
#include "LineFunctions.h"
#include "Win32ModemClock.h"
#include "Win32SerialPort.h"

#include <cstring>
#include <memory>

namespace {

constexpr HLINEAPP kApp = 0x4657;
constexpr HLINE kLine = 0x4658;
constexpr HCALL kCall = 0x4659;
constexpr DWORD kMakeCallRequest = 1;
constexpr UINT kDialStepMs = 20;
constexpr UINT kWatchLineMs = 200;

struct Provider {
    std::string portName = "COM1";
    LINECALLBACK callback = nullptr;
    DWORD_PTR instance = 0;
    bool initialised = false, lineOpen = false;
    Win32SerialPort port;
    std::unique_ptr<HayesCall> call;
    DWORD callState = 0;
    UINT_PTR timer = 0;
    bool replySent = false;
};

Provider& P()
{
    static Provider provider;
    return provider;
}

void Notify(DWORD device, DWORD message, DWORD_PTR p1, DWORD_PTR p2, DWORD_PTR p3)
{
    if (P().callback)
        P().callback(device, message, P().instance, p1, p2, p3);
}

void StopTimer()
{
    if (P().timer)
        KillTimer(nullptr, P().timer);
    P().timer = 0;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

void StartTimer(UINT period)
{
    StopTimer();
    P().timer = SetTimer(nullptr, 0, period, OnTimer);
}

// True while the connected call's port still answers. A port whose line
// has gone fails its status query (Wine reports ERROR_NOT_READY on a hung-up
// pseudo-terminal, where reads merely return nothing).
bool LineAlive(Win32SerialPort& port)
{
    DWORD errors = 0;
    COMSTAT stat{};
    return port.IsOpen() && ClearCommError(port.Handle(), &errors, &stat) != 0;
}

void WatchLine()
{
    Provider& p = P();
    if (p.callState != LINECALLSTATE_CONNECTED || LineAlive(p.port))
        return;
    // Stopped before the report: the line manager hangs up from inside it,
    // and the status line may pump messages meanwhile.
    StopTimer();
    p.callState = LINECALLSTATE_DISCONNECTED;
    Notify(kCall, LINE_CALLSTATE, LINECALLSTATE_DISCONNECTED, LINEDISCONNECTMODE_NORMAL, 0);
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    Provider& p = P();
    if (!p.call)
        return StopTimer();
    if (p.call->Finished())
        return WatchLine();
    if (!p.replySent) {
        p.replySent = true;
        Notify(kLine, LINE_REPLY, kMakeCallRequest, 0, 0);
        return;
    }
    HayesCall::Event e = p.call->Step(GetTickCount());
    if (p.call->Finished()) {
        if (p.call->Connected())
            StartTimer(kWatchLineMs);
        else
            StopTimer();
    }
    if (e.state == 0)
        return;
    p.callState = static_cast<DWORD>(e.state);
    Notify(kCall, LINE_CALLSTATE, static_cast<DWORD_PTR>(e.state), static_cast<DWORD_PTR>(e.reason), 0);
}

LONG WINAPI Initialize(LPHLINEAPP app, HINSTANCE, LINECALLBACK callback, LPCSTR, LPDWORD devices)
{
    P().callback = callback;
    P().initialised = true;
    if (app)
        *app = kApp;
    if (devices)
        *devices = 1;
    return 0;
}

LONG WINAPI NegotiateAPIVersion(HLINEAPP, DWORD device, DWORD low, DWORD high, LPDWORD version, LPLINEEXTENSIONID)
{
    if (device != 0 || high < 0x10000 || low > 0x10004)
        return static_cast<LONG>(LINEERR_INCOMPATIBLEAPIVERSION);
    if (version)
        *version = high > 0x10004 ? 0x10004 : high;
    return 0;
}

LONG WINAPI Open(HLINEAPP, DWORD, LPHLINE line, DWORD, DWORD, DWORD_PTR instance, DWORD, DWORD, LPLINECALLPARAMS)
{
    P().instance = instance;
    P().lineOpen = true;
    if (line)
        *line = kLine;
    return 0;
}

LONG WINAPI MakeCall(HLINE, LPHCALL call, LPCSTR number, DWORD, LPLINECALLPARAMS)
{
    Provider& p = P();
    if (p.call)
        return static_cast<LONG>(LINEERR_CALLUNAVAIL);
    if (!p.port.Open(p.portName))
        return static_cast<LONG>(LINEERR_ALLOCATED);
    p.port.SetRate(2400);
    p.call = std::make_unique<HayesCall>(p.port);
    p.call->Start(number ? number : "", GetTickCount());
    p.callState = 0;
    p.replySent = false;
    StartTimer(kDialStepMs);
    if (call)
        *call = kCall;
    return static_cast<LONG>(kMakeCallRequest);
}

LONG WINAPI GetID(HLINE, DWORD select, HCALL, DWORD, LPVARSTRING out, LPCSTR deviceClass)
{
    if (!out || !deviceClass)
        return static_cast<LONG>(LINEERR_INVALPOINTER);
    Provider& p = P();
    std::string bytes;
    if (lstrcmpiA(deviceClass, "tapi/line") == 0) {
        const DWORD id = 0;
        bytes.assign(reinterpret_cast<const char*>(&id), sizeof id);
    } else if (lstrcmpiA(deviceClass, "comm/datamodem") == 0 && select == LINECALLSELECT_CALL) {
        if (!p.call || !p.call->Connected() || !p.port.IsOpen())
            return static_cast<LONG>(LINEERR_INVALCALLSTATE);
        // The caller owns the handle it gets, as with the system's lines.
        HANDLE copy = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), p.port.Handle(), GetCurrentProcess(), &copy, 0, FALSE,
                             DUPLICATE_SAME_ACCESS))
            return static_cast<LONG>(LINEERR_RESOURCEUNAVAIL);
        bytes.assign(reinterpret_cast<const char*>(&copy), sizeof copy);
        bytes += "Formwell modem on " + p.portName;
        bytes += '\0';
    } else {
        return static_cast<LONG>(LINEERR_INVALDEVICECLASS);
    }
    out->dwNeededSize = sizeof(VARSTRING) + static_cast<DWORD>(bytes.size());
    out->dwStringFormat = STRINGFORMAT_BINARY;
    if (out->dwTotalSize < out->dwNeededSize) {
        out->dwUsedSize = sizeof(VARSTRING);
        out->dwStringSize = 0;
        return 0;
    }
    out->dwStringOffset = sizeof(VARSTRING);
    out->dwStringSize = static_cast<DWORD>(bytes.size());
    std::memcpy(reinterpret_cast<char*>(out) + out->dwStringOffset, bytes.data(), bytes.size());
    out->dwUsedSize = out->dwNeededSize;
    return 0;
}

LONG WINAPI TranslateAddress(HLINEAPP, DWORD, DWORD, LPCSTR, DWORD, DWORD, LPLINETRANSLATEOUTPUT)
{
    // No dialling rules here: the number is dialled as it is.
    return kLineOperationUnavailable;
}

LONG WINAPI GetCallStatus(HCALL, LPLINECALLSTATUS status)
{
    if (!status || status->dwTotalSize < sizeof(LINECALLSTATUS))
        return static_cast<LONG>(LINEERR_STRUCTURETOOSMALL);
    status->dwUsedSize = sizeof(LINECALLSTATUS);
    status->dwNeededSize = sizeof(LINECALLSTATUS);
    status->dwCallState = P().call ? (P().callState ? P().callState : LINECALLSTATE_DIALTONE) : LINECALLSTATE_IDLE;
    return 0;
}

LONG WINAPI Drop(HCALL, LPCSTR, DWORD)
{
    Provider& p = P();
    StopTimer();
    if (p.call && p.call->Connected() && p.callState != LINECALLSTATE_DISCONNECTED) {
        Win32ModemClock clock;
        HayesCall::Hangup(p.port, clock);
    } else if (p.call && !p.call->Finished() && p.port.IsOpen()) {
        // Any key ends the dialling.
        const std::uint8_t cr = '\r';
        p.port.Write(&cr, 1);
    }
    p.callState = LINECALLSTATE_IDLE;
    return 2;
}

LONG WINAPI DeallocateCall(HCALL)
{
    Provider& p = P();
    StopTimer();
    p.call.reset();
    p.port.Close();
    p.callState = 0;
    return 0;
}

LONG WINAPI Close(HLINE)
{
    DeallocateCall(kCall);
    P().lineOpen = false;
    return 0;
}

LONG WINAPI Shutdown(HLINEAPP)
{
    Close(kLine);
    P().initialised = false;
    P().callback = nullptr;
    return 0;
}

LONG WINAPI GetDevCaps(HLINEAPP, DWORD device, DWORD, DWORD, LPLINEDEVCAPS caps)
{
    if (device != 0)
        return static_cast<LONG>(LINEERR_BADDEVICEID);
    if (!caps || caps->dwTotalSize < sizeof(LINEDEVCAPS))
        return static_cast<LONG>(LINEERR_STRUCTURETOOSMALL);
    const std::string name = "Formwell modem on " + P().portName;
    const DWORD total = caps->dwTotalSize;
    std::memset(reinterpret_cast<char*>(caps) + sizeof(DWORD), 0, sizeof(LINEDEVCAPS) - sizeof(DWORD));
    caps->dwTotalSize = total;
    caps->dwNeededSize = sizeof(LINEDEVCAPS) + static_cast<DWORD>(name.size()) + 1;
    caps->dwUsedSize = sizeof(LINEDEVCAPS);
    caps->dwMediaModes = LINEMEDIAMODE_DATAMODEM;
    caps->dwBearerModes = LINEBEARERMODE_VOICE;
    caps->dwMaxRate = 2400;
    caps->dwNumAddresses = 1;
    caps->dwStringFormat = STRINGFORMAT_ASCII;
    if (total >= caps->dwNeededSize) {
        caps->dwLineNameOffset = sizeof(LINEDEVCAPS);
        caps->dwLineNameSize = static_cast<DWORD>(name.size()) + 1;
        std::memcpy(reinterpret_cast<char*>(caps) + caps->dwLineNameOffset, name.c_str(), name.size() + 1);
        caps->dwUsedSize = caps->dwNeededSize;
    }
    return 0;
}

}  // namespace

const LineFunctions& BuiltInLineFunctions()
{
    static const LineFunctions table = {
        Initialize, NegotiateAPIVersion, Open, MakeCall, GetID,  TranslateAddress,
        GetCallStatus, Drop, DeallocateCall,  Close,    Shutdown, GetDevCaps,
    };
    return table;
}

void SetBuiltInLinePort(const std::string& port)
{
    if (!port.empty())
        P().portName = port;
}
