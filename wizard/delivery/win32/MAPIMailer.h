#pragma once
#include <windows.h>

// One message handed to the user's mail program through Simple MAPI, which
// may ask the user to log on. MAPI32.DLL is bound at the first send and
// kept for the rest of the run.
class MAPIMailer {
public:
    MAPIMailer() = default;
    virtual ~MAPIMailer();
    MAPIMailer(const MAPIMailer&) = delete;
    MAPIMailer& operator=(const MAPIMailer&) = delete;

    virtual bool IsMailAvailable() { return CheckMapi(); }
    // Each text is kept to its first 255 characters.
    virtual void SetMessage(const char* senderName, const char* recipient, const char* subject);
    virtual void SetBody(char* text, bool owns);
    // True only when the mail system took the message; its windows run
    // while the program's windows are disabled. parent: the window the
    // mail program's windows belong to.
    virtual bool Send(HWND parent);
    // WIN.INI [Mail] MAPI nonzero and MAPI32.DLL on the search path; asked
    // once per mailer.
    virtual bool CheckMapi();

private:
    char recipient_[256] = {};
    char senderName_[256] = {};
    char subject_[256] = {};
    char* body_ = nullptr;
    int availability_ = -3;
    bool ownsBody_ = false;
};
