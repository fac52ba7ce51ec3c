#pragma once
#include "ModemPorts.h"

// Lines of the program's string resources: a resource holds its lines
// separated by line feeds, numbered from 1. A scrambled line is handed on
// as stored; the device unscrambles it into the bytes it sends.
class ResourceLines : public StringSource {
public:
    std::string Line(int stringId, int line) override;
};
