#pragma once
#include "KvBitmapButton.h"
#include "KvControl.h"

// A picture button that stays pressed while on (TOGGLEBUTTON). Its value is
// its text while on and empty while off.
class KToggleButton : public KvBitmapButton, public KvControl {
public:
    KToggleButton(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KToggleButton(const ElementLine& line, KvWind* parent);

    // The state, shown as the pressed picture while 1.
    long SetState(long state) override;

protected:
    void OnLButtonUp(POINT at) override;
    // The focus passes straight on: a toggle button is no stop of its own.
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
};
