#pragma once
#include "Dialog.h"
#include "KvWind.h"
#include "LanguageSetter.h"
#include "RegistrationRecord.h"
#include "ScriptWizard.h"
#include "WizardServices.h"

#include <memory>
#include <string>

class KvBasicDialog;
class Packet;
class RegFile;
class KvRegPage;
class MethodPage;
class ScriptInterpreter;
class WizardMessageFilter;

// The wizard: the main window that holds the script's pages, moves
// between them, carries their values into the record and back, and ends
// the program through its finishing commands.
class RegWind : public fw::Dialog, public KvWind, public ScriptWizard {
public:
    static constexpr int kMaxPages = 20;
    static constexpr UINT kLanguageMessage = 1074;
    // WIND flags.
    static constexpr unsigned kWizardNoDataFile = 0x200;   // neither read nor write the data file
    static constexpr unsigned kWizardTopmost = 0x10000;
    static constexpr unsigned kWizardHidden = 0x20000;
    // What a page line made, for AddPage. To the controller a modem page is
    // a data page; the reader itself remembers it for SETPHONES.
    enum PageKind : int { kDataPage = 0, kModemPage = kDataPage, kMethodPage = 2 };

    // Reads the WIND line after its keyword; the wizard reaches the system
    // only through services, which outlive it.
    RegWind(KvInStream& in, ScriptInterpreter* interpreter, WizardServices& services);
    ~RegWind() override;
    FieldList* ProductRecord() const { return productRecord_; }
    // The header packet of the last attempt, or null before the first.
    const Packet* HeaderPacket() const { return headerPacket_.get(); }

    virtual void SetControlValue(const char* tag, const char* value, int flags);
    virtual void HandleRemoteCommand(const char* code, const char* tag, const std::string& text);
    virtual void RunScriptText(const std::string& text);
    virtual void OnAlternateNavigation(int command);
    virtual void OnPageShown(int index);
    virtual void OnPageHidden(int index);

    long OnEvent(KvWind* source, int code, long argument) override;

    // ScriptWizard
    RegistrationRecord& Record() override { return record_; }
    KvWind* WizardWind() override { return this; }
    void SetAlternateStart(bool on) override { alternateStart_ = on; }
    void GoToPage(int index) override;

    // False when the page array is full; the page is then never shown. A
    // client's wizard may look at its pages as they come.
    virtual bool AddPage(KvRegPage* page, int kind);
    void Start();
    void SetLanguage(const std::string& code);
    void ShowSuccessPage();
    // True when the wizard must end.
    bool ConfirmCancel(bool hideRemind);
    bool CollectPage(bool validate);
    void ApplyValues(bool firstVisit);
    void SetTopmost(bool on);
    // Offers a message to the current page's dialog manager.
    bool PreTranslateMessage(MSG* msg);

    FieldList& GetList(int number) { return record_.GetList(number); }
    bool SetRecordValue(char kind, const char* tag, const std::string& value)
    {
        return record_.SetRecordValue(kind, tag, value);
    }

    // Settings from the script.
    void SetWebSite(const std::string& site) { webSite_ = site; }
    void SetDropLocation(const std::string& location) { dropLocation_ = location; }
    void SetIpLocation(const std::string& location) { ipLocation_ = location; }
    void SetReminderDialogId(int id) { reminderDialogId_ = id; }
    void SetEscapeCommand(int command) { escapeCommand_ = command; }
    void SetStartPages(int start, int alternate)
    {
        startPage_ = start;
        alternateStartPage_ = alternate;
    }
    void SetSuccessPageTag(const char* tag);
    void SetMailAllowed(bool allowed) { mailAllowed_ = allowed; }
    void SetCleanupTriggers(int triggers) { cleanupTriggers_ = triggers; }
    void SetFirstPhone(const std::string& phone) { firstPhone_ = phone; }
    void SetLaunchFlags(const std::string& flags) { launchFlags_ = flags; }
    void SetInterpreter(ScriptInterpreter* interpreter) { interpreter_ = interpreter; }
    // Offered the messages the wizard does not take itself; none by default.
    void SetMessageFilter(WizardMessageFilter* filter) { messageFilter_ = filter; }

    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }
    KvRegPage* Page(int index) const;
    KvRegPage* CurrentPageObject() const { return Page(currentPage_); }
    MethodPage* GetMethodPage() const { return methodPage_; }
    // Counts the times all pages were deleted (a language change), so that
    // a page or element met before is not mistaken for one at its address.
    int PageGeneration() const { return pageGeneration_; }
    LanguageSetter& Language() { return language_; }
    int ReminderDialogId() const { return reminderDialogId_; }
    int EscapeCommand() const { return escapeCommand_; }
    int CleanupTriggers() const { return cleanupTriggers_; }
    bool MailAllowed() const { return mailAllowed_; }
    const std::string& WebSite() const { return webSite_; }
    const std::string& DropLocation() const { return dropLocation_; }
    bool ProductMatch() const { return productMatch_; }
    char LastStatus() const { return lastStatus_; }
    void SetQuitAfterCommand(bool on) { quitAfterCommand_ = on; }

protected:
    bool DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    bool OnCommand(int id, int code, HWND control) override;

    // Work that belongs to delivery, persistence and reminders.
    virtual bool SendRegistration();
    // Position in the method table of the field ";MTH" (0, the modem, for
    // a value not in it).
    int GetChosenMethod();
    virtual bool SendByEmail(const FieldList& textList);
    virtual bool SendByInternet(const FieldList& textList);
    virtual bool SendByPrintedForm(int kind, FieldList& textList);
    virtual bool SendByModem(const Packet& recordPacket);
    virtual void ShowThankYou();
    virtual void MarkRegistered();
    // False when the reminder could not be stored (the user has been told).
    virtual bool RemindLater();
    virtual void ScheduleSelfRemoval();
    virtual void LoadRecord();
    // False when the data file could not be written.
    virtual bool SaveRecord();
    virtual void FindProductRecord();

private:
    void Move(int delta);
    void JumpByRule();
    void OnLanguageMessage(long argument);
    void EndAfterCommand();
    void DeletePages();
    bool CollectElement(KvWind* element, bool validate, Packet& packet, FieldList& alternates);

    WizardServices& services_;
    KvRegPage* pages_[kMaxPages] = {};
    int pageCount_ = 0;
    int currentPage_ = -1;
    MethodPage* methodPage_ = nullptr;
    int pageGeneration_ = 0;
    RegistrationRecord record_;
    std::unique_ptr<RegFile> dataFile_;
    FieldList* productRecord_ = nullptr;   // owned by the data file
    bool productMatch_ = false;
    ScriptInterpreter* interpreter_ = nullptr;
    WizardMessageFilter* messageFilter_ = nullptr;
    std::string webSite_, dropLocation_, ipLocation_, launchFlags_, firstPhone_;
    LanguageSetter language_;
    int reminderDialogId_ = 0;
    int escapeCommand_ = 0;
    int startPage_ = 0, alternateStartPage_ = 0;
    bool alternateStart_ = false;
    char successPageTag_[4] = {'?', '?', '?', '?'};
    bool mailAllowed_ = true;
    int cleanupTriggers_ = 0;
    char lastStatus_ = 0;
    bool quitAfterCommand_ = false;
    bool serverCommandsReceived_ = false;
    bool serverMovedPage_ = false;
    // The headers as the last attempt sent them, made afresh at each one.
    std::unique_ptr<Packet> headerPacket_;
};
