#pragma once
#include "KvWind.h"
#include "Window.h"

// A text entry field (EDIT): one line, or several when it is taller than
// 24 pixels. The rule attached to it limits its length.
class KvEdit : public fw::Window, public KvWind {
public:
    static constexpr int kSingleLineMaxHeight = 24;
    static constexpr int kControlId = 1;

    // flags: the script's default edit flags, plus 0x4000 for the first
    // entry field of a page.
    KvEdit(KvInStream& in, KvWind* parent, unsigned flags);

    void SetConstraint(Constraint* constraint) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKeyUp(WPARAM wParam, LPARAM lParam);
};
