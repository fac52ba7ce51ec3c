#include "TapiHayes.h"

#include "HayesResponse.h"

TapiSerial::TapiSerial(ModemClock& clock, const std::string& name, TextTable* texts)
    : SerialDevice(clock, heldPort, name), line_(texts)
{
    line_.SetDeviceCallback([this](int code, const std::string& text) {
        if (code == ComLineMgr::kLineLost) {
            Log("Line Dead in ComMgrCallback");
            LineClosed();
            return;
        }
        Log(text);
        ShowStatus(text);
        SetLastMessage(text);
    });
}

TapiSerial::~TapiSerial()
{
    line_.Close();
}

void TapiSerial::LineClosed()
{
    Log("Tapi Closed by itself");
    SetAborted();
    heldPort.Close();
}

long TapiSerial::Open()
{
    long error = 0;
    if (!line_.OpenLine(&error))
        return 0;
    if (line_.MakeCall(Number()) != 1)
        return 0;
    heldPort.Adopt(line_.TakeCommHandle());
    Configure();
    return 1;
}

// TapiHayes closes the port in its own destructor, which runs before this one, so this command is
// not sent for it.
HayesDevice::~HayesDevice()
{
    // Auto-answer off before the port goes.
    if (SerialPort().IsOpen())
        SendCommand("S0=0");
}

long HayesDevice::SendCommand(const std::string& command)
{
    const std::string composed = ComposeCommand(prefix_, echo_, quiet_, command, suffix_);
    return Send(composed.data(), static_cast<long>(composed.size()));
}

void HayesDevice::SetMode(char mode)
{
    if (mode == 'H') {
        mode_ = 'H';
        prefix_ = "AT";
    } else {
        mode_ = 'T';
        prefix_ = "AAT";
    }
}

// An aborted read and a silent modem both give an empty string; the caller tells them apart with
// Aborted().
std::string HayesDevice::ReadResponse()
{
    char buffer[101] = {0};
    const long n = ReadStream(buffer, 100, responseIdle_);
    if (n == kCommAborted) {
        SetAborted();
        return std::string();
    }
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

int HayesDevice::MatchResponse(const std::string& answer, std::string* matched)
{
    Log("Checking ... ");
    Log(answer);
    const int code = ::MatchResponse(answer, matched);
    if (code != -1) {
        Log("Matched Command ");
        Log(*matched);
    }
    return code;
}

long HayesDevice::ProbeModem()
{
    ClearAborted();
    modemOk_ = false;
    SetMode(mode_);
    const bool preferredFirst = preferredRate_ >= 0 && preferredRate_ <= 5;
    for (int cycle = 0; cycle < probeCycles_; ++cycle) {
        const bool extra = preferredFirst && (cycle == 0 || cycle == 2);
        for (int position = extra ? -1 : 0; position < 5; ++position) {
            if (Aborted())
                return kCommAborted;
            const int rate = position < 0 ? preferredRate_ : rateOrder_[position];
            SetBaud(rate);
            if (cycle >= 2) {
                long r;
                Pause(pause_);
                if ((r = Send("+++", 3)) != 0)
                    return r;
                Pause(pause_);
                if ((r = Send("AT\r", 3)) != 0)
                    return r;
                Pause(pause_);
                if ((r = SendCommand("H0")) != 0)
                    return r;
                Pause(pause_);
                if ((r = Send("+++", 3)) != 0)
                    return r;
                Pause(pause_);
            }
            Flush(30, 0);
            SendCommand("E0");
            const std::string answer = ReadResponse();
            std::string matched;
            if (!answer.empty() && MatchResponse(answer, &matched) == 0) {
                modemOk_ = true;
                preferredRate_ = rate;
                return kCommOk;
            }
        }
    }
    return kCommError;
}

long HayesDevice::Reset()
{
    return Reset(-1);
}

// The first probe's result is ignored: it serves to find a rate at which Z can be sent. The second
// probe decides the result. A preferredRate from 0 to 5 is tried first there; a negative one keeps
// the current preference.
long HayesDevice::Reset(int preferredRate)
{
    SerialDevice::Reset();
    ShowStatus("Resetting Modem");
    Pause(20);
    Flush(100, 0);
    ProbeModem();
    Pause(5);
    Flush(20, 0);
    SendCommand("Z");
    if (preferredRate >= 0)
        preferredRate_ = preferredRate;
    const long r = ProbeModem();
    if (r == 0)
        ShowStatus("OK after reset");
    return r;
}

TapiHayes::~TapiHayes()
{
    // No command at the end: the line is dropped first.
    Hangup();
}

bool TapiHayes::Dial(const std::string& number)
{
    SetNumber(number);
    Log("About to call number");
    Log(number);
    if (line_.MakeCall(number) != 1) {
        Log("Tapi did not connect to number");
        return false;
    }
    SerialPort().Adopt(line_.TakeCommHandle());
    Log("About to open device");
    Configure();
    Log("Back from OpenX");
    Log(SerialPort().IsOpen() ? "Unit is valid" : "Unit NOT Valid ! ! ! ");
    connectStat_ = 1;
    return true;
}

// The TapiSerial destructor closes line_ again after this, so ComLineMgr::Close has to accept a
// repeated call.
void TapiHayes::Hangup()
{
    line_.Close();
    SerialPort().Close();
}
