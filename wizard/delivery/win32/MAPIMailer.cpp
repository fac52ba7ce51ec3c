/*
 * Hands one message to the mail program through MAPISendMail. SetMessage and SetBody store the
 * texts; Send goes on only when sender, recipient and subject are non-empty and CheckMapi has
 * found mail support. It then builds the MAPI structures on the stack and makes the call while
 * MailModalState keeps the thread's other windows disabled. The library handle is shared by all
 * mailers, so later sends skip the load.
 */
#include "MAPIMailer.h"

#include "App.h"

#include <mapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
HMODULE gMapi = nullptr;

// strncpy writes no terminator when the text fills the field, so the last byte is set by hand.
// Null is stored as an empty text, which makes Send refuse.
void CopyText(char (&field)[256], const char* text)
{
    std::strncpy(field, text ? text : "", sizeof field - 1);
    field[sizeof field - 1] = '\0';
}

void FrameworkMessage(const char* text)
{
    fw::App* app = fw::App::Instance();
    MessageBoxA(GetActiveWindow(), text, app && !app->Title().empty() ? app->Title().c_str() : "Registration",
                MB_OK | MB_ICONEXCLAMATION);
}

// The program's windows stay disabled while the mail program's own run.
class MailModalState {
public:
    explicit MailModalState(HWND parent) : parent_(parent)
    {
        EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
        // Disabling waits until the enumeration is over, so Collect sees each window in its
        // earlier state.
        for (HWND w : disabled_)
            EnableWindow(w, FALSE);
        if (parent_) {
            SetCapture(parent_);
            SetFocus(nullptr);
        }
    }
    ~MailModalState()
    {
        if (parent_) {
            ReleaseCapture();
            // The parent is not in the list, so it is enabled here by itself, and before it is
            // activated, because a disabled window cannot take the focus.
            EnableWindow(parent_, TRUE);
            SetActiveWindow(parent_);
            SetFocus(parent_);
        }
        // A window may have been destroyed while the mail program ran, hence the IsWindow test.
        for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it)
            if (IsWindow(*it))
                EnableWindow(*it, TRUE);
    }

private:
    static BOOL CALLBACK Collect(HWND w, LPARAM self)
    {
        auto* state = reinterpret_cast<MailModalState*>(self);
        // A window that is already disabled is left out, so the destructor does not enable
        // something the program had disabled for its own reasons.
        if (w != state->parent_ && IsWindowVisible(w) && IsWindowEnabled(w))
            state->disabled_.push_back(w);
        return TRUE;
    }

    HWND parent_;
    std::vector<HWND> disabled_;
};
}  // namespace

MAPIMailer::~MAPIMailer()
{
    if (ownsBody_)
        delete[] body_;
}

void MAPIMailer::SetMessage(const char* senderName, const char* recipient, const char* subject)
{
    CopyText(senderName_, senderName);
    CopyText(recipient_, recipient);
    CopyText(subject_, subject);
}

// An owned text must come from new char[], since it is released with delete[]. A text that is not
// owned must stay valid until Send returns.
void MAPIMailer::SetBody(char* text, bool owns)
{
    if (ownsBody_)
        delete[] body_;
    body_ = text;
    ownsBody_ = owns;
}

bool MAPIMailer::CheckMapi()
{
    // -3 means not asked yet; the answer is then kept as 0 or 1.
    if (availability_ == -3) {
        char found[MAX_PATH];
        char* part = nullptr;
        availability_ = GetProfileIntA("MAIL", "MAPI", 0) != 0 &&
                                SearchPathA(nullptr, "MAPI32.DLL", nullptr, MAX_PATH, found, &part) != 0
                            ? 1
                            : 0;
    }
    return availability_ == 1;
}

bool MAPIMailer::Send(HWND parent)
{
    CheckMapi();
    if (!senderName_[0] || !recipient_[0] || !subject_[0] || availability_ != 1)
        return false;
    if (!gMapi)
        gMapi = LoadLibraryA("MAPI32.DLL");
    if (!gMapi) {
        FrameworkMessage("Unable to load mail system support.");
        return false;
    }
    auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(gMapi, "MAPISendMail")));
    if (!send) {
        FrameworkMessage("Mail system DLL is invalid.");
        return false;
    }

    // The one buffer serves as both name and address of the recipient, and must live until the
    // call returns because the structures only point to it.
    std::string address = std::string("SMTP:") + recipient_;
    char noteType[] = "IPM.Note";
    char received[] = "1998/03/15 10:12";
    MapiRecipDesc originator{};
    originator.ulRecipClass = MAPI_ORIG;
    originator.lpszName = senderName_;
    MapiRecipDesc to{};
    to.ulRecipClass = MAPI_TO;
    to.lpszName = &address[0];
    to.lpszAddress = &address[0];
    MapiMessage message{};
    message.lpszSubject = subject_;
    message.lpszNoteText = body_;
    message.lpszMessageType = noteType;
    message.lpszDateReceived = received;
    message.lpOriginator = &originator;
    message.nRecipCount = 1;
    message.lpRecips = &to;

    // EnumThreadWindows lists top-level windows, so a child control is first traced to its root;
    // otherwise the parent would not be recognised and would be disabled too.
    HWND top = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    ULONG result;
    {
        // The block ends the modal state before a failure message can appear.
        MailModalState modal(top);
        result = send(0, reinterpret_cast<ULONG_PTR>(top), &message, MAPI_LOGON_UI, 0);
    }
    // A user who cancels or does not log on gets no message, but the result is still false.
    if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT && result != MAPI_E_LOGIN_FAILURE)
        FrameworkMessage("Send Mail failed to send message.");
    return result == SUCCESS_SUCCESS;
}
