#pragma once
#include "App.h"
#include "CMainFrame.h"
#include "Deliveries.h"
#include "FieldList.h"
#include "FontInstaller.h"
#include "Win32DataFile.h"
#include "Win32ProgramInstaller.h"
#include "Win32ProfileStore.h"
#include "TextDisplayer.h"
#include "TapiLineCapabilities.h"
#include "Win32SystemFacts.h"
#include "Win32WallClock.h"
#include "WizardCommands.h"
#include "WizardServices.h"

#include <memory>
#include <string>

class CPrintMeDoc;
class CPrintMeView;
class ModemRegistrar;
class PrintViewPrinter;
class WizardModemLink;
class ScriptEnvironment;
class WizardMessageFilter;
class ScriptInterpreter;

// The registration wizard's application object.
class OrvelRegApp : public fw::App {
public:
    OrvelRegApp();
    ~OrvelRegApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    bool PreTranslateMessage(MSG* msg) override;
    bool OnIdle(long count) override;

    bool LoadPageScript(const std::string& launchFlags);
    RegWind* Wizard() const { return build_.current; }
    // Given to the wizard once it is made; set before Run.
    void SetWizardMessageFilter(WizardMessageFilter* filter) { messageFilter_ = filter; }

private:
    std::unique_ptr<ScriptEnvironment> env_;
    std::unique_ptr<ScriptInterpreter> interpreter_;
    std::unique_ptr<CMainFrame> hiddenFrame_;
    // The hidden document and view inside the frame that print the forms.
    std::unique_ptr<CPrintMeDoc> printDocument_;
    std::unique_ptr<CPrintMeView> printView_;
    std::unique_ptr<PrintViewPrinter> printer_;
    // The modem method and its view of the wizard.
    std::unique_ptr<WizardModemLink> modemLink_;
    std::unique_ptr<ModemRegistrar> modem_;
    std::string language_;
    FieldList commandLineHeaders_;
    // What the wizard reaches the system through, made here once.
    Win32ProfileStore profile_;
    Win32WallClock clock_;
    Win32DataFile dataFile_;
    Win32ProgramInstaller installer_;
    TextDisplayer trace_;   // the program's trace: silent until a window is attached
    RegistrationNetwork network_;
    RegistrationMail mail_;
    WizardServices services_{profile_, clock_, dataFile_};
    // What SYSTEMINFO and SYSPARAMETER read of the computer, the telephony
    // questions through the modem path's binding.
    TapiLineCapabilities telephony_;
    Win32SystemFacts systemFacts_{&telephony_};
    // The screen fonts the pages are drawn in, for this run.
    std::unique_ptr<FontInstaller> fonts_;
    WizardBuild build_{services_};
    WizardMessageFilter* messageFilter_ = nullptr;
    bool firstIdleSeen_ = false;
};
