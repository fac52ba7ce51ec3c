#pragma once
#include "Edit.h"
#include "KvWind.h"

// A text entry field (EDIT): one line, or several when it is taller than
// 24 pixels. The rule attached to it limits its length.
class KvEdit : public fw::Edit, public KvWind {
public:
    static constexpr int kSingleLineMaxHeight = 24;
    static constexpr int kControlId = 1;

    // flags: the script's default edit flags, plus 0x4000 for the first
    // entry field of a page.
    KvEdit(KvInStream& in, KvWind* parent, unsigned flags);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvEdit(const ElementLine& line, KvWind* parent, unsigned flags);
    // A one-line field with a border placed by the element that makes it,
    // with its own control id; flags 0 and empty.
    KvEdit(KvWind* parent, const KRect& rect, int id);

    void SetConstraint(Constraint* constraint) override;

protected:
    void OnKillFocus(HWND next) override;
    void OnSetFocus(HWND previous) override;
    void OnKeyUp(UINT key) override;
};
