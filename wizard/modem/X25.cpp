#include "X25.h"

#include "CommDevice.h"
#include "X25EchoMask.h"

#include <memory>

long X25::Send(int line, char append, bool scrambled)
{
    return device_->SendIndirectString(kLogonStrings, line, append, scrambled);
}

long X25::Await(int line, long timeout)
{
    // The awaited texts are public: the banner and the PAD's answers.
    StringSource* strings = device_->Strings();
    const std::string text = strings ? strings->Line(kLogonStrings, line) : std::string();
    if (text.empty())
        return kCommTimeout;
    return device_->WaitForString(text.c_str(), timeout, 10);
}

long X25::Logon()
{
    if (!device_)
        return kFailed;
    CommDevice& device = *device_;
    device.Log("Starting X25 logon");
    // Without a connection there is no one to log on to: that is a failure,
    // not a logon that was not needed.
    if (!device.IsOpen() || device.Aborted())
        return kFailed;
    // A network that echoes what is typed must not leave the identity or
    // the password in the dump: masked while the logon runs.
    std::unique_ptr<X25EchoMask> mask;
    if (device.GetDumper())
        mask = std::make_unique<X25EchoMask>(device);
    device.Log("Modem ConnectStat is true");
    device.ShowStatusVerbose("Connected - Starting X25 Login");

    if (Send(kDots, '\r') < 0)
        return kFailed;
    device.Log("Dots are sent");
    device.Pause(20);
    if (Await(kBanner, 300) != 0)
        return kFailed;
    device.Log("Waiting for response");
    device.ShowStatusVerbose("Got Net Logon String");
    device.Pause(20);

    if (Send(kNui, ' ') < 0 || Send(kIdentity, '\r', true) < 0)
        return kFailed;
    device.ShowStatusVerbose("Sending NUI's");
    device.Pause(10);
    if (Await(kPasswordPrompt, 300) != 0)
        return kFailed;
    if (Send(kPassword, '\r', true) < 0)
        return kFailed;
    if (Await(kActive, 300) != 0)
        return kFailed;

    for (int line : {kProfile, kParameters, kEchoOff}) {
        if (Send(line, '\r') < 0)
            return kFailed;
        device.Pause(5);
        device.Flush(1, 100);
    }
    if (Send(kHostAddress, '\r') < 0)
        return kFailed;
    device.ShowStatusVerbose("Waiting for Final X25 Connected Msg");
    device.Pause(10);
    if (Await(kConnected, 1200) != 0)
        return kFailed;
    device.ShowStatusVerbose("X25 Connected");
    return 0;
}
