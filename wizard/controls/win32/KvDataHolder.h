#pragma once
#include "KvWind.h"

// A fixed value for the record, with no window (DATAHOLDER).
class KvDataHolder : public KvWind {
public:
    KvDataHolder(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvDataHolder(const ElementLine& line, KvWind* parent);

    char* GetValue(char* buffer, int size) override;
    // The record never changes a data holder.
    void SetValue(const char* text) override;
    bool Validate() override;

    const std::string& HeldText() const { return heldText_; }

private:
    std::string heldText_;
};
