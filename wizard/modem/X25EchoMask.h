#pragma once
#include "Dumper.h"

#include <map>
#include <string>
#include <vector>

class CommDevice;

// The dump of the device while the network logon runs. A network that
// echoes what is typed sends the identity and the password back, and the
// dump would keep them in the clear. The secrets are learnt from the lines
// sent as secrets; received bytes that could begin one are held until it
// is clear whether they do, and a whole one is written as stars, so that
// no part of a secret ever reaches the dump. Held bytes are written with
// the next ones, so a dump block may join two reads.
class X25EchoMask : public Dumper {
public:
    // Stands in for the device's dumper until it goes.
    explicit X25EchoMask(CommDevice& device);
    ~X25EchoMask() override;
    X25EchoMask(const X25EchoMask&) = delete;
    X25EchoMask& operator=(const X25EchoMask&) = delete;

    void Dump(const char* label, const void* data, long length, long seconds, bool secret = false) override;
    void SetTarget(ModemSink* target) override;

private:
    CommDevice& device_;
    Dumper* inner_;
    std::vector<std::string> secrets_;
    std::string sentLabel_;   // the label the secrets went out under
    struct Held {
        std::string bytes;
        long seconds = 0;
    };
    std::map<std::string, Held> held_;   // by dump label
};
