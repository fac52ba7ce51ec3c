#pragma once
#include "Arrival.h"

#include <string>

// What one modem call brought, read from the registration host's record
// file ("call-0001.rec": frames of the packet protocol, see the host's
// RegistrationStore).
struct CallArrival {
    std::string request;   // the request type: "Register" or "Order"
    CentreFields fields;   // product information, then the registration, merged as the text forms list them
};

// False, with the reason in *why, for a file cut short or damaged (a frame
// whose length or checksum is wrong, a record that runs past its frame, a
// frame without its closing record), and for a call that ended before the
// registration had arrived.
bool ReadCallRecord(const std::string& bytes, CallArrival& call, std::string* why);
