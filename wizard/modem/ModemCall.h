#pragma once
#include "ModemPorts.h"

#include <string>

class CommDevice;
class FieldList;
class Packet;

// What the call shows while it runs: the status dialog's line and icon.
class ModemCallUi {
public:
    virtual ~ModemCallUi() = default;
    virtual void ShowIcon(int icon) = 0;
    virtual void StartIconCycle(int first, int last) = 0;
    virtual void StopIconCycle(int icon) = 0;
    // The dialog goes at once (a failed exchange is not left on screen).
    virtual void Hide() = 0;
    virtual bool Cancelled() = 0;
};

// Places and ends the data call that the device then talks over.
class ModemDialer {
public:
    virtual ~ModemDialer() = default;
    virtual bool Dial(const std::string& number) = 0;
    virtual void Hangup() = 0;
};

// The network logon before the exchange, for access numbers: 0 or -108.
class X25Logon {
public:
    virtual ~X25Logon() = default;
    virtual long Logon() = 0;
};

// Receives the host's reply commands one by one (the wizard carries them out).
class RemoteCommandSink {
public:
    virtual ~RemoteCommandSink() = default;
    virtual void RemoteCommand(const char* code4, const char* tag4, const std::string& text) = 0;
};

// User-visible texts by section and number, with the built-in default.
class TextTable {
public:
    virtual ~TextTable() = default;
    virtual std::string Text(const char* section, int index, const char* fallback) = 0;
};

// The modem registration from the number to the reply commands. The status
// line is the device's status sink; the trace its log sink.
class ModemCall {
public:
    struct Settings {
        std::string defaultNumber;   // dialled when "_CAL" is empty
        std::string directNumber;    // the host's own ten digits
    };
    ModemCall(CommDevice& device, ModemDialer& dialer, ModemCallUi& ui, TextTable& texts, Settings settings)
        : device_(device), dialer_(dialer), ui_(ui), texts_(texts), settings_(std::move(settings))
    {
    }
    void SetX25(X25Logon* logon) { x25_ = logon; }

    // True when the host's answer was received and its commands handed on.
    // productInfo may be null. order: send "Order" instead of "Register".
    bool Run(const FieldList& record, const Packet* productInfo, bool order, RemoteCommandSink* commands);

    enum Icon {
        kIconDialling = 2014, kIconConnected = 2016, kIconSendFirst = 2017, kIconSendLast = 2018,
        kIconWaitFirst = 2019, kIconWaitLast = 2020, kIconDone = 2021, kIconX25 = 2035,
    };

private:
    std::string Text(int index, const char* fallback) { return texts_.Text("RGWN", index, fallback); }
    void Status(const std::string& text);

    CommDevice& device_;
    ModemDialer& dialer_;
    ModemCallUi& ui_;
    TextTable& texts_;
    Settings settings_;
    X25Logon* x25_ = nullptr;
};
