#pragma once
#include "HostChannel.h"

#include <string>
#include <vector>

// The network's terminal access point in front of the host, for calls to
// an access number: the dots wake it, it shows its banner, checks the
// network user identity and password, takes profile and parameter
// commands, and connects a call request to the host's address.
struct PadSettings {
    std::string banner = "SITA NETWORK";
    std::string identity;
    std::string password;
    std::string address;   // the host's X.25 address (digits)
    // Numbers that reach the host without the network (digits); a dialled
    // number that ends in one of them is a direct call.
    std::vector<std::string> directNumbers;

    bool ReachesHostDirectly(const std::string& dialled) const;
    // Reads "identity", "password", "address", "banner" and "direct" lines
    // ("key value"; direct takes several numbers) over the defaults.
    bool ReadFile(const std::string& path, std::string* error);
};

class PadSession {
public:
    // silent: the PAD never answers (a network that is down).
    PadSession(HostChannel& channel, const PadSettings& settings, bool silent)
        : channel_(channel), settings_(settings), silent_(silent)
    {
    }
    // True once the call to the host's address is connected; false when
    // the line went first. why tells what happened last.
    bool Run(std::string* why);

private:
    enum class Got { Line, Gone };
    // One command line up to its carriage return; echoed while the echo
    // parameter is on, unless hidden (the identity and the password).
    Got ReadLine(std::string& line, bool hidden);
    void Say(const std::string& text) { channel_.Write(text); }
    bool SetParameters(const std::string& list);

    HostChannel& channel_;
    const PadSettings& settings_;
    bool silent_;
    bool echo_ = true;
};
