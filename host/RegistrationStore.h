#pragma once
#include "HostSession.h"

#include <mutex>
#include <string>

// Keeps what each call brought: one file per call ("call-0001.txt", …)
// holding every record of every data packet as it arrived, one
// "TAG:text" line each, packets in order; and one line per call in
// "calls.log".
class RegistrationStore {
public:
    explicit RegistrationStore(std::string folder);
    // The file name written, or empty when the call brought no packet.
    std::string Keep(const HostCall& call, const std::string& how);

private:
    std::mutex mutex_;
    std::string folder_;
    int next_ = 1;
};
