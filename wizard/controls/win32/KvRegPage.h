#pragma once
#include "KvBasicDialog.h"

#include <string>
#include <vector>

// A page of the wizard (PAGE): rules for the jump command and the mark of
// the first visit.
class KvRegPage : public KvBasicDialog {
public:
    KvRegPage(KvInStream& in, KvWind* parent, HWND parentWindow);

    virtual void AddRule(const std::string& text);
    virtual const std::vector<std::string>& GetRules() const;

    bool FirstVisit() const { return firstVisit_ != 0; }
    void ClearFirstVisit() { firstVisit_ = 0; }

protected:
    unsigned char firstVisit_ = 1;
    std::vector<std::string> rules_;
};
