#pragma once
#include "KvRegPage.h"

#include <string>

// The page of the delivery choice: shows the other methods and the
// dialling details as the user chooses.
class ModemPage : public KvRegPage {
public:
    ModemPage(KvInStream& in, KvWind* parent, HWND parentWindow);

    virtual void SetPhones(const std::string& first, const std::string& second);
    long OnEvent(KvWind* source, int code, long argument) override;
    bool Show(bool show) override;

    // Brings the shown methods and dialling details up to date.
    void Update();
    const std::string& PhoneFirst() const { return phoneFirst_; }
    const std::string& PhoneSecond() const { return phoneSecond_; }

private:
    std::string phoneFirst_, phoneSecond_;
};
