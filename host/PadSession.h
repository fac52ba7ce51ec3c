#pragma once
#include "HostChannel.h"

#include <istream>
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
    // Some networks echo everything typed, the identity and the password
    // included; by default the PAD hides what follows NUI.
    bool echoSecrets = false;
    // The file these were read from: read again over the values at each
    // call, so one host run can meet one network after another.
    std::string file;

    // With the call's settings.
    bool ReachesHostDirectly(const std::string& dialled) const;
    // Reads "identity", "password", "address", "banner", "direct" and
    // "echo" lines ("key value"; direct takes several numbers, echo is
    // "all" or "commands") over the values, and keeps the file's name.
    bool ReadFile(const std::string& path, std::string* error);
    // The settings for the call starting now: the values with the file read
    // again over them (a setting taken out of the file keeps its value from
    // the start). An unreadable file leaves the values as they are.
    PadSettings AtCall(std::string* error = nullptr) const;

private:
    bool ReadLines(std::istream& in, std::string* error);
};

class PadSession {
public:
    // silent: the PAD never answers (a network that is down).
    PadSession(HostChannel& channel, const PadSettings& settings, bool silent)
        : channel_(channel), settings_(settings.AtCall(&settingsError_)), silent_(silent)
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
    std::string settingsError_;
    const PadSettings settings_;
    bool silent_;
    bool echo_ = true;
};
