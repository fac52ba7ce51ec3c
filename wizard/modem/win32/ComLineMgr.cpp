/*
 * Places a data call through a table of telephony functions and hands over the communications
 * handle of the connected line. MakeCall opens the line if needed, translates the number, dials,
 * and then pumps window messages until an event settles the outcome. Events arrive in
 * LineCallback, which passes them to the live manager; OnCallState stores the handle or sets the
 * failure flag, and the waiting loop watches both. Hangup releases the call and any handle not yet
 * taken, and Close goes on to release the line and the telephony session.
 */
#include "ComLineMgr.h"

#include "ModemCall.h"

#include <cstdio>
#include <cstring>

namespace {
// The manager that receives events. The callback is a plain function without an object, and the
// most recently constructed manager takes this place.
ComLineMgr* gLiveLine = nullptr;

// Formats up to five values; a format that uses fewer ignores the rest. Output beyond 159
// characters is cut.
std::string Hex(const char* format, unsigned long a, unsigned long b = 0, unsigned long c = 0, unsigned long d = 0,
                unsigned long e = 0)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e);
    return buffer;
}
}  // namespace

ComLineMgr::ComLineMgr(TextTable* texts) : texts_(texts)
{
    gLiveLine = this;
}

ComLineMgr::~ComLineMgr()
{
    // Closed while still registered, so events raised during the shutdown reach this object.
    Close();
    if (gLiveLine == this)
        gLiveLine = nullptr;
}

std::string ComLineMgr::Message(int index, const char* fallback)
{
    return texts_ ? texts_->Text("CMGR", index, fallback) : std::string(fallback);
}

// Status text goes out with code 0; ReportLineLost uses the same callback with kLineLost and an
// empty text, so a listener tells them apart by the code.
void ComLineMgr::Report(const std::string& text)
{
    if (deviceCallback_)
        deviceCallback_(0, text);
}

void ComLineMgr::ReportLineLost()
{
    if (deviceCallback_)
        deviceCallback_(kLineLost, std::string());
}

void ComLineMgr::Trace(const std::string& text)
{
    if (traceFlag_ & 1)
        Report(text);
}

void CALLBACK ComLineMgr::LineCallback(DWORD device, DWORD message, DWORD_PTR, DWORD_PTR p1, DWORD_PTR p2,
                                       DWORD_PTR p3)
{
    if (gLiveLine)
        gLiveLine->OnEvent(device, message, p1, p2, p3);
}

// Each stage is skipped when an earlier call completed it, so this can run before every call.
// Returns 1 with an open line, or 0 with the telephony error stored where there is one.
int ComLineMgr::OpenLine(long* error)
{
    *error = 0;
    Trace("About to lineInit");
    if (lineApp_ == 0) {
        // The system's telephony first; when it reports no line device (or
        // is missing), the built-in provider on the COM port.
        DWORD devices = 0;
        table_ = &TapiLineFunctions();
        LONG r = table_->Initialize(&lineApp_, GetModuleHandleA(nullptr), LineCallback, "Registration Line Mgr",
                                    &devices);
        // Initialisation can succeed with no device present. That session is shut down before the
        // built-in provider replaces the table, because later calls go through the new table only.
        if (r == 0 && devices == 0) {
            table_->Shutdown(lineApp_);
            lineApp_ = 0;
        }
        if (r != 0 || devices == 0) {
            table_ = &BuiltInLineFunctions();
            devices = 0;
            r = table_->Initialize(&lineApp_, GetModuleHandleA(nullptr), LineCallback, "Registration Line Mgr",
                                   &devices);
        }
        if (r != 0) {
            *error = r;
            lineApp_ = 0;
            return 0;
        }
    }
    Trace(Hex("Got line app %lX     about to negotiate", static_cast<unsigned long>(lineApp_)));
    LINEEXTENSIONID extension{};
    const LONG n = table_->NegotiateAPIVersion(lineApp_, 0, 0x10000, 0x10004, &version_, &extension);
    Trace(Hex("Negotiated version %lX with stat %lX", version_, static_cast<unsigned long>(n)));
    if (n != 0) {
        *error = n;
        return 0;
    }
    // Built once and kept as a member, since both opening the line and placing the call pass it.
    // The block is larger than the fixed structure, and dwTotalSize tells telephony how much room
    // there is.
    if (callParams_.empty()) {
        callParams_.assign(1136, 0);
        auto* p = reinterpret_cast<LINECALLPARAMS*>(callParams_.data());
        p->dwTotalSize = 1136;
        p->dwBearerMode = LINEBEARERMODE_VOICE;
        p->dwMinRate = 2400;
        p->dwMaxRate = 9600;
        p->dwMediaMode = LINEMEDIAMODE_DATAMODEM;
        p->dwCallParamFlags = 0;
        p->dwAddressMode = LINEADDRESSMODE_ADDRESSID;
        p->dwAddressID = 0;
    }
    if (line_ == 0) {
        Trace("About to open line");
        // LINEMAPPER leaves the choice of device to telephony, which picks one that suits the call
        // parameters. Translate therefore has to ask afterwards which device it got.
        const LONG r = table_->Open(lineApp_, LINEMAPPER, &line_, version_, 0, reinterpret_cast<DWORD_PTR>(this),
                                    LINECALLPRIVILEGE_NONE, LINEMEDIAMODE_DATAMODEM,
                                    reinterpret_cast<LINECALLPARAMS*>(callParams_.data()));
        if (r != 0) {
            *error = r;
            line_ = 0;
            MessageBoxA(nullptr, Message(1, "A phone line could not be opened").c_str(), nullptr,
                        MB_SYSTEMMODAL | MB_OK);
            return 0;
        }
        Trace(Hex("Got the line %lX", static_cast<unsigned long>(line_)));
    }
    return line_ != 0 ? 1 : 0;
}

int ComLineMgr::MakeCall(const std::string& number)
{
    Trace("Checking Line Available");
    // Cleared before dialling, as a failure left from the previous call would end the wait at
    // once.
    failed_ = false;
    long error = 0;
    if (!OpenLine(&error)) {
        Report(Message(0, "There is no line available. Make sure it is not in use or check modem settings"));
        return 0;
    }
    Trace("About to call number");
    const std::string dialable = Translate(number);
    const LONG r = table_->MakeCall(line_, &call_, dialable.c_str(), 0,
                                    reinterpret_cast<LINECALLPARAMS*>(callParams_.data()));
    Trace(Hex("Back from Make call stat = %lX", static_cast<unsigned long>(r)));
    // Only a negative value is an error here. A positive one is a request number, whose outcome
    // follows in a LINE_REPLY event.
    if (r < 0) {
        call_ = 0;
        Report(ErrorText(r));
        return 0;
    }
    return WaitForConnect();
}

// Asks for the device behind the open line, then for the number in the form that device dials. If
// the first step fails, device 0 is used; if the second fails, as it does with the built-in
// provider, the number is dialled unchanged.
std::string ComLineMgr::Translate(const std::string& number)
{
    std::string result = number;
    std::vector<unsigned char> idBlock(1024, 0);
    auto* id = reinterpret_cast<VARSTRING*>(idBlock.data());
    id->dwTotalSize = 1024;
    DWORD device = 0;
    if (table_->GetID(line_, LINECALLSELECT_LINE, 0, 0, id, "tapi/line") == 0 && id->dwStringSize >= sizeof(DWORD) &&
        id->dwStringOffset + sizeof(DWORD) <= 1024)
        std::memcpy(&device, idBlock.data() + id->dwStringOffset, sizeof device);
    std::vector<unsigned char> outBlock(1024, 0);
    auto* out = reinterpret_cast<LINETRANSLATEOUTPUT*>(outBlock.data());
    out->dwTotalSize = 1024;
    if (table_->TranslateAddress(lineApp_, device, 0x10004, number.c_str(), 0, 0, out) == 0 &&
        out->dwDialableStringSize > 0 && out->dwDialableStringOffset + out->dwDialableStringSize <= 1024) {
        const char* s = reinterpret_cast<const char*>(outBlock.data() + out->dwDialableStringOffset);
        // The reported size may include the terminator, so the copy stops at the first zero or at
        // that size.
        result.assign(s, strnlen(s, out->dwDialableStringSize));
    }
    return result;
}

// Returns 1 only when a communications handle was obtained; a connected state without one does not
// end the wait. A failure, a cancel, a quit message or the time limit also ends the loop.
int ComLineMgr::WaitForConnect()
{
    // A negative value stands here until LINE_REPLY brings the real result.
    replyResult_ = static_cast<LONG>(0x80000048);
    const DWORD start = GetTickCount();
    while (!failed_ && !commHandle_) {
        if (cancelFlag_ && *cancelFlag_)
            break;
        MSG msg;
        // Call events are delivered through this thread's messages, including the built-in
        // provider's timer, so without this pump the call would never progress.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message was taken from the queue, so it is posted again for the
                // application's own loop to see.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            // Nothing waiting: give the processor back for a moment.
            Sleep(5);
        }
        // The unsigned difference holds when the tick count wraps: from FFFFFFF0 to 10 (hex) is 32
        // ms.
        if (GetTickCount() - start > kConnectWaitMs)
            failed_ = true;
    }
    return commHandle_ ? 1 : 0;
}

void ComLineMgr::OnEvent(DWORD device, DWORD message, DWORD_PTR p1, DWORD_PTR p2, DWORD_PTR p3)
{
    Trace(Hex("ComCallBack  dev:%lX   msg:%lX   p1:%lX  p2:%lX  p3:%lX", device, message,
              static_cast<unsigned long>(p1), static_cast<unsigned long>(p2), static_cast<unsigned long>(p3)));
    switch (message) {
    case LINE_CALLSTATE:
        OnCallState(static_cast<DWORD>(p1), static_cast<DWORD>(p2), static_cast<DWORD>(p3));
        break;
    case LINE_LINEDEVSTATE:
    case LINE_CREATE:
        break;
    case LINE_CLOSE:
        // The line is already closed when this event arrives, so both handles are forgotten rather
        // than released.
        line_ = 0;
        call_ = 0;
        Report(Message(29, "Line was closed"));
        ReportLineLost();
        CloseCommHandle();
        connected_ = false;
        break;
    case LINE_REPLY:
        // For this message p2 carries the result of the request. A negative one sets the flag that
        // ends WaitForConnect; success alone does not, since the call still has to connect.
        if (static_cast<LONG>(p2) < 0) {
            Trace(Hex("LINE_REPLY error: %lX", static_cast<unsigned long>(p2)));
            Trace(ErrorText(static_cast<LONG>(p2)));
            failed_ = true;
        } else {
            Trace("LINE_REPLY: successfully replied.\n");
        }
        replyResult_ = static_cast<LONG>(p2);
        replyReceived_ = true;
        break;
    default:
        Trace("lineCallbackFunc message ignored\n");
        break;
    }
}

void ComLineMgr::OnCallState(DWORD state, DWORD reason, DWORD privilege)
{
    lastState_ = state;
    stateSeen_ = true;
    // The third parameter is nonzero when the event also changes this program's privilege on the
    // call. The built-in provider passes 0, so its events go straight to the state switch.
    if (privilege != 0) {
        if (privilege == LINECALLPRIVILEGE_MONITOR) {
            Trace("line given monitor privilege; closing\n");
            Hangup();
            return;
        }
        if (privilege == LINECALLPRIVILEGE_OWNER) {
            Trace("line given owner privilege; closing\n");
            Hangup();
        } else {
            Trace("Unknown LINECALLPRIVILEGE message: closing\n");
            Hangup();
            return;
        }
    }
    std::string message;
    switch (state) {
    case LINECALLSTATE_IDLE:
        message = Message(6, "Line is idle");
        Trace("Line idle\n");
        commHandle_ = nullptr;
        connected_ = false;
        if (call_)
            table_->DeallocateCall(call_);
        // Zeroed before Hangup runs, which then skips its drop and its release loop for a call
        // that is already released.
        call_ = 0;
        Report(message);
        ReportLineLost();
        Hangup();
        return;
    case LINECALLSTATE_DIALTONE:
        message = Message(2, "Dial Tone");
        Trace("Dial Tone\n");
        break;
    case LINECALLSTATE_DIALING:
        message = Message(3, "Dialing Call");
        Trace("Dialing\n");
        break;
    case LINECALLSTATE_RINGBACK:
        message = Message(27, "RingBack");
        Trace("RingBack\n");
        break;
    case LINECALLSTATE_BUSY:
        message = Message(5, "Line is busy");
        Trace("Line busy, shutting down\n");
        failed_ = true;
        Report(message);
        Hangup();
        return;
    case LINECALLSTATE_SPECIALINFO:
        message = Message(7, "Special Info, probably couldn't dial number");
        Trace(message + "\n");
        failed_ = true;
        Hangup();
        break;
    case LINECALLSTATE_CONNECTED:
        message = connected_ ? Message(21, "Already Connected") : Message(22, "Connected");
        Trace("Connected!  Starting communications!\n");
        // A repeated connected event must not fetch a second handle over the first, so only the
        // first one asks.
        if (!connected_) {
            connected_ = true;
            std::vector<unsigned char> block(1048, 0);
            auto* id = reinterpret_cast<VARSTRING*>(block.data());
            id->dwTotalSize = 1048;
            // The answer starts with the handle, and a device name may follow. Only the handle is
            // copied, once its size and offset are known to fit the block. Storing it is what ends
            // WaitForConnect.
            if (table_->GetID(0, LINECALLSELECT_CALL, call_, 0, id, "comm/datamodem") == 0 &&
                id->dwStringSize >= sizeof(HANDLE) && id->dwStringOffset + sizeof(HANDLE) <= 1048)
                std::memcpy(&commHandle_, block.data() + id->dwStringOffset, sizeof(HANDLE));
        }
        break;
    case LINECALLSTATE_PROCEEDING:
        message = Message(4, "Call is Proceeding");
        Trace("Proceeding\n");
        break;
    case LINECALLSTATE_DISCONNECTED: {
        struct Reason {
            DWORD bit;
            int index;
            const char* text;
        } static const reasons[] = {
            {1, 8, "Remote Party Disconnected"},       {2, 9, "Disconnected: Unknown reason"},
            {4, 10, "Remote Party rejected call"},     {8, 11, "Disconnected: Local phone picked up"},
            {16, 12, "Disconnected: Forwarded"},       {32, 13, "Disconnected: Busy"},
            {64, 14, "Disconnected: No Answer"},       {128, 15, "Disconnected: Bad Address"},
            {256, 16, "Disconnected: Unreachable"},    {512, 17, "Disconnected: Congestion"},
            {1024, 18, "Disconnected: Incompatible"},  {2048, 19, "Disconnected: Unavail"},
            {4096, 20, "Disconnected: No Dial Tone"},
        };
        message = Message(28, "Disconnected: LINECALLSTATE; Bad Reason");
        // Compared as whole values, not as bits: 32 gives the busy text, while 33 matches no entry
        // and keeps the bad-reason text.
        for (const auto& r : reasons)
            if (reason == r.bit)
                message = Message(r.index, r.text);
        Trace(message + "\n");
        Report(message);
        ReportLineLost();
        failed_ = true;
        connected_ = false;
        Hangup();
        return;
    }
    default:
        Trace("Unhandled LINECALLSTATE message\n");
        break;
    }
    if (!message.empty())
        Report(message);
}

std::string ComLineMgr::ErrorText(long code)
{
    switch (static_cast<unsigned long>(code)) {
    case 0:
        return std::string();
    case 0x80000005:
        return Message(23, "The line is unavailable or in use.  Check Control Panels if necessary.");
    case 0x8000004B:
        return Message(25, "There is no line resource available. Check Control Panels if necessary.");
    case 0x80000053:
        return Message(24, "The line is blocked and can't be used");
    default: {
        std::string format = Message(26, "An unknown line error has occurred %X");
        // The text comes from a table, so it is not used as a printf format, where a stray
        // specifier would read arguments that do not exist. With code 80000048 (hex), "error %X"
        // becomes "error 80000048"; a text without %X is returned as it is.
        char buffer[160];
        // The table's text is a template; only its first %X is filled.
        const std::size_t at = format.find("%X");
        if (at == std::string::npos)
            return format;
        std::snprintf(buffer, sizeof buffer, "%lX", static_cast<unsigned long>(code));
        return format.substr(0, at) + buffer + format.substr(at + 2);
    }
    }
}

void ComLineMgr::CloseCommHandle()
{
    if (commHandle_)
        CloseHandle(commHandle_);
    commHandle_ = nullptr;
}

// Ownership passes to the caller, who must close the handle. Once it is taken, Hangup and Close no
// longer touch it.
HANDLE ComLineMgr::TakeCommHandle()
{
    HANDLE h = commHandle_;
    commHandle_ = nullptr;
    return h;
}

void ComLineMgr::Hangup()
{
    // Dropping a call can raise events that lead back here; the nested call returns at once and
    // leaves the work to the outer one.
    if (hangupBusy_)
        return;
    hangupBusy_ = true;
    if (call_ && table_) {
        callStatus_.assign(1060, 0);
        auto* status = reinterpret_cast<LINECALLSTATUS*>(callStatus_.data());
        status->dwTotalSize = 1060;
        if (table_->GetCallStatus(call_, status) == 0 && status->dwCallState != LINECALLSTATE_IDLE)
            table_->Drop(call_, nullptr, 0);
        // A drop may take time to complete, and the call cannot be released before it is idle. The
        // release is tried every 100 ms, up to 100 times, so this can block for about ten seconds.
        for (int tries = 0; tries < 100; ++tries) {
            Sleep(100);
            if (table_->DeallocateCall(call_) == 0)
                break;
        }
    }
    // Ends a WaitForConnect that is still running when the hangup comes from inside one of its
    // events.
    if (call_)
        failed_ = true;
    call_ = 0;
    CloseCommHandle();
    connected_ = false;
    hangupBusy_ = false;
}

// Releases in reverse order of opening: call, line, then session. The zeroed handles make the next
// OpenLine start again from the system's telephony.
void ComLineMgr::Close()
{
    Hangup();
    if (table_) {
        if (line_)
            table_->Close(line_);
        if (lineApp_)
            table_->Shutdown(lineApp_);
    }
    line_ = 0;
    lineApp_ = 0;
}
