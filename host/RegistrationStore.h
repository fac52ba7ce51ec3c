#pragma once
#include "HostSession.h"

#include <mutex>
#include <string>

// Keeps what each call brought: one file per call ("call-0001.txt", …)
// holding every record of every data packet as it arrived, one
// "TAG:text" line each, packets in order; and one line per call in
// "calls.log".
//
// Beside each call file, "call-0001.rec" keeps the same call with every
// byte (a value may hold line ends, which the text form cannot show): a
// series of 'D' frames of the packet protocol, each of field records
// closed by "ZZZZ". The first frame is the host's note of the call,
// "ANSW" ("1" when the caller acknowledged our answer, so all its packets
// had arrived, else "0") and "FAIL" (why the conversation ended early, or
// empty); then one frame per data packet the caller sent, in order. The
// registration centre collects these files.
class RegistrationStore {
public:
    explicit RegistrationStore(std::string folder);
    // The file name written, or empty when the call brought no packet.
    std::string Keep(const HostCall& call, const std::string& how);

    // The bytes of a call's record file.
    static std::string RawRecord(const HostCall& call);

private:
    std::mutex mutex_;
    std::string folder_;
    int next_ = 1;
};
