/*
 * Answers the telephony questions by starting afresh for each one and closing down before
 * returning. The two line-device questions hold a LineSession, whose destructor does the shutdown
 * on every return path; the data-modem question goes through ComLineMgr instead.
 */
#include "TapiLineCapabilities.h"

#include "ComLineMgr.h"
#include "LineFunctions.h"

#include <windows.h>

#include <vector>

namespace {

// Initialize is given a callback, but these questions need no events.
void CALLBACK IgnoreLineEvent(DWORD, DWORD, DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

// Telephony started for one question and shut down again whatever happens.
class LineSession {
public:
    LineSession() : lines_(TapiLineFunctions())
    {
        // Wine's stub answers success without writing the count.
        started_ = lines_.Initialize(&app_, GetModuleHandleA(nullptr), IgnoreLineEvent, nullptr, &devices_) == 0;
    }
    ~LineSession()
    {
        // Only a successful start has something to shut down.
        if (started_)
            lines_.Shutdown(app_);
    }
    bool Started() const { return started_; }
    DWORD Devices() const { return devices_; }
    const LineFunctions& Lines() const { return lines_; }
    HLINEAPP App() const { return app_; }

private:
    const LineFunctions& lines_;
    HLINEAPP app_ = 0;
    // Starts at 0 so that a start which leaves the count unwritten reads as no devices.
    DWORD devices_ = 0;
    bool started_ = false;
};

}  // namespace

bool TapiLineCapabilities::CountLineDevices(std::uint32_t* count)
{
    LineSession session;
    if (!session.Started())
        return false;
    *count = session.Devices();
    return true;
}

bool TapiLineCapabilities::LineZeroCapabilities(std::uint32_t* bearerModes, std::uint32_t* maxDataRate)
{
    LineSession session;
    if (!session.Started() || session.Devices() == 0)
        return false;
    // The capabilities query needs the version agreed here, offered from 1.0 (0x10000) to 1.4
    // (0x10004).
    DWORD version = 0;
    LINEEXTENSIONID extension = {};
    if (session.Lines().NegotiateAPIVersion(session.App(), 0, 0x10000, 0x10004, &version, &extension) != 0)
        return false;
    std::vector<unsigned char> buffer(252);
    auto* caps = reinterpret_cast<LINEDEVCAPS*>(buffer.data());
    // TAPI requires the caller to state the buffer's size before the call and fills no more than
    // that.
    caps->dwTotalSize = static_cast<DWORD>(buffer.size());
    if (session.Lines().GetDevCaps(session.App(), 0, version, 0, caps) != 0)
        return false;
    *bearerModes = caps->dwBearerModes;
    *maxDataRate = caps->dwMaxRate;
    return true;
}

bool TapiLineCapabilities::CanOpenDataModemLine()
{
    ComLineMgr manager;
    long error = 0;
    const bool open = manager.OpenLine(&error) == 1;
    manager.Close();
    return open;
}
