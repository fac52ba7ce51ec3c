#pragma once
#include "LineCapabilities.h"

// The system information's questions answered by the telephony the modem
// path binds at run time: TAPI32.DLL for the line devices and their
// capabilities, the modem path's line manager for whether a data-modem line
// opens (it falls back to the built-in line when TAPI reports none).
class TapiLineCapabilities : public LineCapabilities {
public:
    bool CountLineDevices(std::uint32_t* count) override;
    bool LineZeroCapabilities(std::uint32_t* bearerModes, std::uint32_t* maxDataRate) override;
    bool CanOpenDataModemLine() override;
};
