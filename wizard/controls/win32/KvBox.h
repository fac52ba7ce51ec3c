#pragma once
#include "Button.h"
#include "KvWind.h"

// A framed group box with a title (BOX).
class KvBox : public fw::Button, public KvWind {
public:
    static constexpr int kControlId = 9876;

    KvBox(KvInStream& in, KvWind* parent, int kind);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvBox(const ElementLine& line, KvWind* parent, int kind);

    int Kind() const { return kind_; }

private:
    int kind_;
};
