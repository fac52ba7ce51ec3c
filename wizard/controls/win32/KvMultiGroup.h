#pragma once
#include "KvBasicGroup.h"

// A multiple choice (MULTIGROUP) whose value is its members' values one
// after the other.
class KvMultiGroup : public KvBasicGroup {
public:
    KvMultiGroup(KvInStream& in, KvWind* parent);
    KvMultiGroup(const ElementLine& line, KvWind* parent);

    // Turns on the members whose captions make up the text, front to back.
    void SetValue(const char* text) override;
    char* GetValue(char* buffer, int size) override;
    char* GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize) override;
};
