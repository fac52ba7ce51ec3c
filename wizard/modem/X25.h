#pragma once
#include "ModemCall.h"

class CommDevice;

// The X.25 network logon on a call to an access number: wake the PAD, give
// the network user identity and password, set the PAD's profile and
// parameters and ask for the call to the registration host. Every text
// sent or awaited is a line of string resource 803; the identity and the
// password are unscrambled only into the bytes sent.
class X25 : public X25Logon {
public:
    static constexpr int kLogonStrings = 803;
    static constexpr long kFailed = -108;

    explicit X25(CommDevice* device) : device_(device) {}
    virtual void Forget() { device_ = nullptr; }
    ~X25() override = default;
    // 0 when the host's call is connected; -108 on a time-out, a cancel, a
    // lost line, or with no connected device.
    long Logon() override;

private:
    enum Line {
        kNui = 1, kIdentity = 2, kPassword = 3, kProfile = 4, kParameters = 5, kEchoOff = 6,
        kHostAddress = 9, kDots = 10, kBanner = 15, kPasswordPrompt = 16, kConnected = 17, kActive = 18,
    };
    long Send(int line, char append, bool scrambled = false);
    long Await(int line, long timeout);

    CommDevice* device_;
};
