#pragma once
#include <windows.h>

class RegWind;

// Offered the wizard window's messages that the wizard itself does not
// take. The program installs none; a build for tests installs its hooks
// here, so that the shipped program answers nothing of theirs.
class WizardMessageFilter {
public:
    virtual ~WizardMessageFilter() = default;
    // True when the message was handled; result is then the answer.
    virtual bool Filter(RegWind& wizard, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
};
