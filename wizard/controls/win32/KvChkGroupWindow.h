#pragma once
#include "KvBasicGroup.h"

// Check boxes of which at most a given number may be on (CHECKGROUP).
class KvChkGroupWindow : public KvBasicGroup {
public:
    KvChkGroupWindow(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvChkGroupWindow(const ElementLine& line, KvWind* parent);

    long OnEvent(KvWind* source, int code, long argument) override;
    void EndGroup() override;

    long Maximum() const { return maximum_; }
    long Extra() const { return extra_; }

protected:
    bool OnGroupFocus() override;

    KvWind* selected_ = nullptr;   // never set: focus always passes beyond the group
    long extra_ = 0;
    long maximum_ = 0;
};
