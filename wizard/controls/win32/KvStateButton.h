#pragma once
#include "Button.h"
#include "KvControl.h"

// A check box (CHECKBOX) or radio button (RADIOBUTTON) whose state follows
// clicks, the space bar and the record.
class KvStateButton : public fw::Button, public KvControl {
public:
    enum : short { kCheckBox = 1, kRadioButton = 2 };

    KvStateButton(KvInStream& in, KvWind* parent, short kind);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvStateButton(const ElementLine& line, KvWind* parent, short kind);

    void SetValue(const char* text) override;
    char* GetValue(char* buffer, int size) override;
    long SetState(long state) override;
    void SetAlignment(char horizontal, char vertical) override;
    HBRUSH OnReflectedCtlColor(HDC dc, UINT message) override;

    short Kind() const { return kind_; }
    // The argument of event 1001 after a click: the address of the state.
    long StateArgument() const { return reinterpret_cast<long>(&state_); }

protected:
    void OnLButtonUp(POINT at) override;
    void OnKeyUp(UINT key) override;
    void OnChar(char c) override;
    UINT OnGetDlgCode(const MSG* asked) override;
    virtual HBRUSH CtlColor(HDC dc);

private:
    // The user changed the box: the state becomes what the box shows.
    void TakeUserState();

    short kind_;
    unsigned changes_ = 0;   // counts changes, to see one made while another is told
    long latest_ = 0;        // the state the last change left
};
