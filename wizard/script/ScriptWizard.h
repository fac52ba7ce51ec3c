#pragma once

class KvWind;
class RegistrationRecord;

// What the script reader needs of the wizard window that WIND created.
class ScriptWizard {
public:
    virtual ~ScriptWizard() = default;
    virtual RegistrationRecord& Record() = 0;
    // The wizard's own element side, the container when no page is current.
    virtual KvWind* WizardWind() = 0;
    virtual void SetAlternateStart(bool on) = 0;
    virtual void GoToPage(int index) = 0;
};
