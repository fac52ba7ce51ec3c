#pragma once
#include "ComLineMgr.h"
#include "ModemCall.h"
#include "SerialDevice.h"
#include "Win32SerialPort.h"

// Holds the port so that it exists before the device built on it.
struct SerialPortHolder {
    Win32SerialPort heldPort;
};

// A serial device whose port comes from a telephony data call.
class TapiSerial : private SerialPortHolder, public SerialDevice {
public:
    TapiSerial(ModemClock& clock, const std::string& name, TextTable* texts);
    ~TapiSerial() override;
    // Opens the line and calls number(); 1 when connected.
    long Open() override;
    virtual void SetCancelFlag(const volatile std::int32_t* flag) { line_.SetCancelFlag(flag); }
    virtual void LineClosed();
    virtual ComLineMgr& GetLineMgr() { return line_; }

protected:
    Win32SerialPort& SerialPort() { return heldPort; }
    ComLineMgr line_;
};

// The Hayes command set on top: command composition, probing and reset.
class HayesDevice : public TapiSerial {
public:
    HayesDevice(ModemClock& clock, const std::string& name, TextTable* texts) : TapiSerial(clock, name, texts) {}
    ~HayesDevice() override;
    long SendCommand(const std::string& command);
    void SetMode(char mode);
    // The modem's answer, or empty when none came.
    std::string ReadResponse();
    // The result code the answer holds (-1 for none), traced.
    int MatchResponse(const std::string& answer, std::string* matched);
    long ProbeModem();
    long Reset() override;
    long Reset(int preferredRate);
    virtual int GetConnectStat() const { return connectStat_; }

protected:
    int connectStat_ = 0;

private:
    char mode_ = 'H';
    bool modemOk_ = false;
    std::string prefix_ = "AT", suffix_ = "\r", quiet_ = "Q0", echo_ = "E0";
    long pause_ = 20;
    int responseIdle_ = 4;
    int rateOrder_[5] = {4, 3, 1, 0, 2};
    int probeCycles_ = 3;
    int preferredRate_ = 1;
};

// The device the modem call uses: dials and hangs up through the line.
class TapiHayes : public HayesDevice, public ModemDialer {
public:
    TapiHayes(ModemClock& clock, const std::string& name, TextTable* texts) : HayesDevice(clock, name, texts) {}
    ~TapiHayes() override;
    bool Dial(const std::string& number) override;
    void Hangup() override;
};
