#pragma once
#include "KvControl.h"
#include "Window.h"

// A check box (CHECKBOX) or radio button (RADIOBUTTON) whose state follows
// clicks, the space bar and the record.
class KvStateButton : public fw::Window, public KvControl {
public:
    enum : short { kCheckBox = 1, kRadioButton = 2 };

    KvStateButton(KvInStream& in, KvWind* parent, short kind);

    void SetValue(const char* text) override;
    char* GetValue(char* buffer, int size) override;
    long SetState(long state) override;
    void SetAlignment(char horizontal, char vertical) override;
    HBRUSH OnReflectedCtlColor(HDC dc, UINT message) override;

    short Kind() const { return kind_; }
    // The argument of event 1001 after a click: the address of the state.
    long StateArgument() const { return reinterpret_cast<long>(&state_); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    virtual HBRUSH CtlColor(HDC dc);

private:
    // The user changed the box: the state becomes what the box shows.
    void TakeUserState();

    short kind_;
    unsigned changes_ = 0;   // counts changes, to see one made while another is told
    long latest_ = 0;        // the state the last change left
};
