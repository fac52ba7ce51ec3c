#pragma once
#include <cstdint>
#include <string>

// What the system information asks of the telephony lines. The telephony
// binding fills it; until a program has one, NoTelephony answers as a
// system without telephony does.
class LineCapabilities {
public:
    virtual ~LineCapabilities() = default;
    // Starts telephony for this program, counts the line devices and shuts
    // it down again; false when telephony is missing or does not start.
    virtual bool CountLineDevices(std::uint32_t* count) = 0;
    // Line device 0's bearer modes and maximum data rate in bit/s, read
    // after negotiating a version between 1.0 and 1.4 into a capabilities
    // buffer of 252 bytes; false when telephony is missing, there is no
    // device, or the negotiation or the query fails.
    virtual bool LineZeroCapabilities(std::uint32_t* bearerModes, std::uint32_t* maxDataRate) = 0;
    // Whether the line manager can open a data-modem line.
    virtual bool CanOpenDataModemLine() = 0;
};

class NoTelephony : public LineCapabilities {
public:
    bool CountLineDevices(std::uint32_t*) override { return false; }
    bool LineZeroCapabilities(std::uint32_t*, std::uint32_t*) override { return false; }
    bool CanOpenDataModemLine() override { return false; }
};

// "HASMODEM": "Yes" with a line device, "No" without; empty when telephony
// is missing or fails.
std::string HasModemAnswer(LineCapabilities& lines);
// "MODEMSPD": the speed class of line device 0; empty when there is none or
// its capabilities cannot be read.
std::string ModemSpeedAnswer(LineCapabilities& lines);
