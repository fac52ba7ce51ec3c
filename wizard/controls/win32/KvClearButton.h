#pragma once
#include "KvControl.h"
#include "Window.h"

// An invisible hot spot, usually over a picture, that raises its command
// when clicked (CLEARBUTTON).
class KvClearButton : public fw::Window, public KvControl {
public:
    KvClearButton(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvClearButton(const ElementLine& line, KvWind* parent);

protected:
    // What lies under the hot spot stays as it is.
    bool OnEraseBkgnd(HDC dc) override;
    void OnPaint() override;
    void OnLButtonUp(POINT at) override;
};
