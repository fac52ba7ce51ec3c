#pragma once
#include "KvControl.h"
#include "Window.h"

// A button that raises its command number as an event (PUSHBUTTON).
class KvPushButton : public fw::Window, public KvControl {
public:
    KvPushButton(KvInStream& in, KvWind* parent);
    bool OnReflectedCommand(int code) override;

protected:
    KvPushButton(KvWind* parent) : KvControl(parent) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
};
