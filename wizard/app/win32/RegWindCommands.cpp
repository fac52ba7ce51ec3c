// The wizard's command handling: navigation, finishing commands, the
// language change and the server's remote commands.
#include "App.h"
#include "ConstraintList.h"
#include "KvControl.h"
#include "KvRegPage.h"
#include "RegWind.h"
#include "ScriptEnvironment.h"
#include "ScriptInterpreter.h"
#include "StoreFailureMessage.h"
#include "WizardCommandCodes.h"
#include "WizardMessageFilter.h"

#include <cstring>

namespace {
struct Offset {
    int back, forward, delta;
};
// Each pair of commands goes back or on by that many pages.
const Offset kOffsets[] = {
    {2004, 2005, 2}, {2007, 2008, 3}, {2014, 2015, 4}, {2009, 2010, 5}, {2018, 2020, 6},
    {2021, 2022, 7}, {2023, 2024, 8}, {2025, 2026, 9}, {2027, 2028, 10},
};
}  // namespace

void RegWind::Move(int delta)
{
    // GoToPage limits the target to the existing pages, so a large step stops at the first or last
    // one.
    GoToPage(currentPage_ + delta);
}

void RegWind::EndAfterCommand()
{
    // Without validation, so an incomplete page cannot keep the program from ending.
    CollectPage(false);
    if (Handle())
        PostMessageA(Handle(), WM_QUIT, 0, 0);
}

// Handles the commands and events that reach the wizard. Cases that break out of the switch go on
// to the quitAfterCommand_ check at the end; those that return skip it.
long RegWind::OnEvent(KvWind* source, int code, long argument)
{
    switch (code) {
    case kEventListChoice:
        if (source && source->HasTag("-Lng")) {
            // Posted rather than done here: the change destroys the pages, and with them the list
            // that is still raising this event.
            PostMessageA(Handle(), kLanguageMessage, static_cast<WPARAM>(argument), 0);
            return 0;
        }
        break;
    case kCmdBack:
        // At the first page Back does nothing, and at the last page Next does nothing.
        if (currentPage_ > 0)
            Move(-1);
        break;
    case kCmdNext:
        if (currentPage_ + 1 < pageCount_)
            Move(1);
        break;
    case kCmdJumpByRule:
        JumpByRule();
        break;
    case kCmdAlternateBack:
    case kCmdAlternateNext:
        OnAlternateNavigation(code);
        break;
    case kCmdRegister:
        if (!CollectPage(false))
            return 0;
        // Only a true result marks the product registered, and this comes before SaveRecord; bit 0
        // of the cleanup triggers then asks for removal as well.
        if (SendRegistration()) {
            MarkRegistered();
            if (cleanupTriggers_ & 1)
                ScheduleSelfRemoval();
        }
        // Every attempt is remembered, so nothing typed is lost if the
        // program ends unexpectedly afterwards.
        if (!(flags_ & kWizardNoDataFile) && !SaveRecord())
            ShowStoreFailure(Handle(), StoreFailure::Answers);
        break;
    case kCmdCancel:
    case kCmdCancelNoReminder:
        if (ConfirmCancel(code == kCmdCancelNoReminder)) {
            // Taking the focus away sends WM_KILLFOCUS to the element in use at once, so it has
            // dealt with that before its value is collected.
            if (Handle())
                SetFocus(Handle());
            CollectPage(false);
            fw::App::Instance() ? fw::App::Instance()->RequestQuit(0) : PostQuitMessage(0);
            return 0;
        }
        break;
    case kCmdRemindLater:
        // Without a stored reminder the user would never be reminded: the
        // wizard stays open.
        if (RemindLater())
            fw::App::Instance() ? fw::App::Instance()->RequestQuit(0) : PostQuitMessage(0);
        break;
    case kCmdDone:
        EndAfterCommand();
        return 0;
    default:
        // Code 2010 matches the row {2009, 2010, 5} as forward, so page 1 leads to page 6, or to
        // the last page if there are fewer. A code in no row does nothing.
        for (const Offset& o : kOffsets) {
            if (code == o.back)
                Move(-o.delta);
            else if (code == o.forward)
                Move(o.delta);
        }
        break;
    }
    // ShowThankYou sets this during Register; acting on it only here lets the registration be
    // marked and saved first. It is cleared so that one request ends the program once.
    if (quitAfterCommand_) {
        quitAfterCommand_ = false;
        EndAfterCommand();
    }
    return 0;
}

// Uses only the page's first rule: the word NXTC, an element's tag and two page indexes. With
// indexes 3 and 4, a nonzero state leads to page 3 and a zero state to page 4.
void RegWind::JumpByRule()
{
    KvRegPage* page = Page(currentPage_);
    if (!page || page->GetRules().empty())
        return;
    // The added newline gives the last number on the line an end.
    KvTextStream rule(page->GetRules().front() + "\n");
    std::string word = rule.ReadWord(51);
    char tag[4];
    rule.ReadTag(tag);
    int first = rule.ReadNumber();
    int second = rule.ReadNumber();
    if (word != "NXTC")
        return;
    KvWind* element = page->FindByTag(tag);
    if (!element)
        return;
    auto* control = dynamic_cast<KvControl*>(element);
    // An element that is not a KvControl counts as state 0 and so takes the second index.
    long state = control ? control->GetState() : 0;
    GoToPage(state != 0 ? first : second);
}

// Runs from the message loop after OnEvent posted the choice; argument is the position chosen in
// the list.
void RegWind::OnLanguageMessage(long argument)
{
    // The pages may have changed since the message was posted, so the list is looked up afresh.
    KvWind* lng = FindByTag("-Lng");
    if (!lng)
        return;
    char value[50];
    lng->GetValue(value, sizeof value);
    KvTextStream words(std::string(value) + " ");
    // The first word is dropped and the second is the code: "English EN" gives EN. The added space
    // ends the last word.
    words.ReadWord(49);
    std::string code = words.ReadWord(49);
    SetLanguage(code);
    // SetLanguage may have destroyed the old list, so lng must not be used any more; the choice is
    // put back on the one found now.
    if (auto* rebuilt = dynamic_cast<KvControl*>(FindByTag("-Lng")))
        rebuilt->SetState(argument);
}

void RegWind::SetLanguage(const std::string& code)
{
    if (!interpreter_)
        return;
    // Without a script for the language the pages would all be gone; the
    // wizard stays as it is.
    const char* data = nullptr;
    std::size_t size = 0;
    // This test must stay ahead of DeletePages, while turning back still costs nothing.
    if (!interpreter_->Environment().FindTextResource("PAGES" + code, &data, &size))
        return;
    interpreter_->CompletePending();
    language_.SetLanguage(code.c_str());
    // The visible page's answers go into the record, from which the rebuilt page is filled.
    if (Page(currentPage_) && !CollectPage(false))
        return;
    // DeletePages resets currentPage_, so the position is kept here.
    const int was = currentPage_;
    DeletePages();
    // The constraint list is one shared instance and does not go with the pages, so it is emptied
    // separately before the script is read again.
    ConstraintList::Instance().DeleteAllConstraints();
    reminderDialogId_ = 0;
    serverCommandsReceived_ = false;
    interpreter_->SetLanguage(code);
    interpreter_->ReloadScript(code);
    // If the new script has fewer pages, the index is limited to its last one.
    GoToPage(was < 0 ? 0 : was);
}

// Carries out one command from the server; a code not listed here is ignored.
void RegWind::HandleRemoteCommand(const char* code, const char* tag, const std::string& text)
{
    // Compares four bytes, so code needs no terminator but must have four readable bytes.
    auto is = [code](const char* c) { return std::memcmp(code, c, 4) == 0; };
    if (is("SETF")) {
        // Flags of 0 pass over the first-visit rules, so the server's value replaces one the
        // script asked to keep. Only the current page is searched.
        SetControlValue(tag, text.c_str(), 0);
    } else if (is("HIDF")) {
        ShowByTag(tag, false);
    } else if (is("SHOF")) {
        ShowByTag(tag, true);
    } else if (is("NSCR") || is("PSCR")) {
        const int was = currentPage_;
        SendEvent(is("NSCR") ? kCmdNext : kCmdBack, 0);
        // The move may be refused, by validation or at either end, so the index is compared. Only
        // a real move makes SendRegistration skip the success page and return false.
        if (currentPage_ != was)
            serverMovedPage_ = true;
    } else if (is("TCMD")) {
        RunScriptText(text);
    }
}

void RegWind::RunScriptText(const std::string& text)
{
    if (!interpreter_)
        return;
    interpreter_->CompletePending();
    const int was = currentPage_;
    KvTextStream script(text);
    // The lines are run with the visible page selected, and the earlier selection is put back
    // afterwards.
    KvWind* previous = interpreter_->SelectPage(Page(currentPage_));
    // Through the first page and back would take the first page's method
    // over the one chosen on the page shown.
    interpreter_->RunLines(&script);
    interpreter_->SelectPage(previous);
    // Does nothing unless the script text changed the page.
    GoToPage(was);
}

bool RegWind::OnCommand(int id, int code, HWND control)
{
    if (id < 1 || id > 5000) {
        // A page's default button (id -1 and the like) pressed with Enter.
        KvRegPage* page = Page(currentPage_);
        KvWind* def = page ? page->DefaultButton() : nullptr;
        // WM_COMMAND carries only 16 bits of the id, so -1 arrives as 65535; masking both sides
        // makes them equal again.
        if (def && code == BN_CLICKED && (id & 0xFFFF) == (def->GetControlId() & 0xFFFF)) {
            if (auto* button = dynamic_cast<KvControl*>(def))
                button->SendEvent(button->GetCommand(), 0);
        }
        (void)control;
        return true;
    }
    // An escape command of 0 turns Escape off, and with it WM_CLOSE, which takes the same path.
    if (id == IDCANCEL && escapeCommand_ != 0)
        OnEvent(this, escapeCommand_, 0);
    return true;
}

bool RegWind::DialogProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case DM_GETDEFID: {
        // Enter on a page asks the top dialog: answer with the page's default.
        KvRegPage* page = Page(currentPage_);
        KvWind* def = page ? page->DefaultButton() : nullptr;
        *result = def && def->GetControlId() ? MAKELONG(def->GetControlId(), DC_HASDEFID) : 0;
        return true;
    }
    case WM_COMMAND: {
        // The default button's own click goes through reflection as usual.
        KvRegPage* page = Page(currentPage_);
        KvWind* def = page ? page->DefaultButton() : nullptr;
        if (def && lParam && reinterpret_cast<HWND>(lParam) == def->Hwnd() && Reflect(message, wParam, lParam, result))
            return true;
        *result = 0;
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    }
    case WM_CLOSE:
        // No close box: closing from outside counts as Escape.
        OnCommand(IDCANCEL, 0, nullptr);
        *result = 0;
        return true;
    case WM_DESTROY:
        // The program lives as long as its main window: without it nothing
        // could end the loop and the process would stay behind unseen.
        if (fw::App* app = fw::App::Instance(); app && app->MainWindow() == this)
            app->RequestQuit(0);
        break;
    default:
        break;
    }
    if (message == kLanguageMessage) {
        OnLanguageMessage(static_cast<long>(wParam));
        *result = 0;
        return true;
    }
    if (messageFilter_ && messageFilter_->Filter(*this, message, wParam, lParam, result))
        return true;
    return fw::Dialog::DialogProc(message, wParam, lParam, result);
}
