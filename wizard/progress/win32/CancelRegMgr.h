#pragma once
#include "BetterDialog.h"

#include <string>

class ProfileStore;
class ProgramInstaller;
class WallClock;

// Asks whether to leave the registration: no, never, or remind me later.
class CancelRegMgr : public BetterDialog {
public:
    enum Outcome { kNone = 0, kCancelled = 1, kRemind = 2, kNever = 4 };
    // The template's buttons besides IDOK (stay) and IDCANCEL (leave).
    enum Button { kNeverButton = 3, kRemindButton = 4 };
    // What Run gives besides IDOK: the user leaves, with or without a choice kept.
    enum Result { kResultLeave = 1, kResultLeaveAfterChoice = 2 };

    // The reminder and the status go to store, dated by clock.
    CancelRegMgr(int templateId, ProfileStore& store, WallClock& clock, const std::string& productName,
                 const std::string& modelName, long minutes, HWND parent = nullptr);
    ~CancelRegMgr() override;

    void SetNeverCode(char letter) { neverCode_ = letter; }
    // "EN" is kept as empty, the default language.
    void SetLanguage(const std::string& code) { language_ = code == "EN" ? std::string() : code.substr(0, 2); }
    void SetReminderText(const std::string& text) { reminderText_ = text.substr(0, 255); }
    void SetHideCancel(bool on) { hideCancel_ = on; }
    int OutcomeCode() const { return outcome_; }

    // Installs the scheduler program into the Startup folder when the user
    // asks to be reminded; nothing is installed without one.
    void SetInstaller(ProgramInstaller* installer) { installer_ = installer; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void Never();
    // False when the reminder could not be stored; nothing else is done then.
    bool RemindLater();

    std::string productName_;
    std::string modelName_;
    long minutes_;
    char neverCode_ = 0;
    bool hideCancel_ = false;
    std::string language_;
    std::string reminderText_;
    int outcome_ = kNone;
    ProfileStore& store_;
    WallClock& clock_;
    ProgramInstaller* installer_ = nullptr;
};
