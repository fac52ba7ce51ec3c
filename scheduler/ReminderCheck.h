#pragma once
#include "ProfileStore.h"
#include "ReminderRecord.h"
#include "WallClock.h"

#include <functional>
#include <string>

// One check of the stored reminders: every reminder that has fallen due is
// put to the user once per product, and the answer is applied at once.
// The whole check runs while the object is constructed.
class ReminderCheck {
public:
    // Decides for one due reminder: non-zero starts the wizard. It may hand
    // back extra command text for the wizard, and marks the record "VOID"
    // when the user never wants to register.
    using Callback = std::function<int(ReminderRecord& record, std::string& extraCommand)>;
    // Starts the wizard with a command line; false when it could not.
    using Starter = std::function<bool(const std::string& commandLine)>;

    // A null callback starts the wizard for every due reminder unasked.
    ReminderCheck(ProfileStore& store, WallClock& clock, Callback callback, Starter starter);

    // The "TestVals" text read by the check.
    const std::string& TestValues() const { return testValues_; }
    // How many reminders were put to the user (or started unasked).
    int Asked() const { return asked_; }

private:
    void Run();
    bool LaunchWizard(const ReminderRecord& record);

    ProfileStore& store_;
    WallClock& clock_;
    Callback callback_;
    Starter starter_;
    std::string testValues_;
    std::string extraCommand_;
    int asked_ = 0;
};
