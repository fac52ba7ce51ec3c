#pragma once
#include "KvBitmapButton.h"
#include "KvControl.h"

// A picture button that shows its pressed picture while the mouse is over
// it and raises its command when released over it (HOVERBUTTON).
class CHoverButton : public KvBitmapButton, public KvControl {
public:
    CHoverButton(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    CHoverButton(const ElementLine& line, KvWind* parent);

    bool Hovering() const { return hovering_ != 0; }

protected:
    bool OnSetCursor(HWND under, int hitTest, UINT mouseMessage) override;
    void OnMouseMove(POINT at) override;
    void OnLButtonUp(POINT at) override;

    long hovering_ = 0;
};
