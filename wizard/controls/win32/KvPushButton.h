#pragma once
#include "Button.h"
#include "KvControl.h"

// A button that raises its command number as an event (PUSHBUTTON).
class KvPushButton : public fw::Button, public KvControl {
public:
    KvPushButton(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvPushButton(const ElementLine& line, KvWind* parent);
    bool OnReflectedCommand(int code) override;

protected:
    KvPushButton(KvWind* parent) : KvControl(parent) {}
    void OnLButtonUp(POINT at) override;
    void OnRButtonDown(POINT at) override;
};
