#pragma once
#include "KvBasicWindow.h"

// A container whose elements are independent (BASICGROUP), and the base of
// the other groups: it opens at its line and is finished at ENDGROUP.
class KvBasicGroup : public KvBasicWindow {
public:
    // Reads tag, rectangle, id and flags; readRest also reads the rest of
    // the line and drops it.
    KvBasicGroup(KvInStream& in, KvWind* parent, bool readRest);
    // The line read on its own (tag, rectangle, id, flags and the rest of
    // the line, unread), and the group made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvBasicGroup(const ElementLine& line, KvWind* parent);

    void SetValue(const char* text) override;
    char* GetValue(char* buffer, int size) override;
    char* GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize) override;

    // Called at ENDGROUP.
    virtual void EndGroup();

protected:
    void OnSetFocus(HWND previous) override;
    // The group window got the focus; true when it passed it on.
    virtual bool OnGroupFocus() { return false; }
    // Moves the focus to the tab stop before or after the group in its
    // parent window, unless that is the group itself.
    void FocusBeside(bool before);
    // Events 1004 and 1005 from a member move the focus out of the group;
    // true when the code was one of them.
    bool PassTab(int code);
    // The first member gets "1", for groups whose first member is preselected.
    void PreselectFirst();

private:
    bool passingFocus_ = false;
};
