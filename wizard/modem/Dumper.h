#pragma once
#include "ModemPorts.h"

#include <memory>

// Hexadecimal dump of the traffic, ten bytes a row beside their characters.
class Dumper {
public:
    explicit Dumper(ModemSink* target = nullptr) : target_(target) {}
    virtual ~Dumper() = default;

    // secret: the bytes of a scrambled line; only the header is written.
    virtual void Dump(const char* label, const void* data, long length, long seconds, bool secret = false);
    virtual void SetTarget(ModemSink* target);
    // The dumper deletes this target when it goes.
    void AdoptTarget(std::unique_ptr<ModemSink> target);

private:
    ModemSink* target_;
    std::unique_ptr<ModemSink> owned_;
};
