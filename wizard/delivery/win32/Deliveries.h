#pragma once
#include <windows.h>

#include <string>

class FieldList;

// The e-mail and Internet methods as the wizard calls them, each for one
// attempt. textList: the record's text list (headers first).

struct MailDelivery {
    HWND wizard = nullptr;
    std::string mailbox;        // the registration mailbox
    std::string product;        // header PROD
    bool mailAllowed = true;    // false after SETMAIL N: always a file, with the notice
};
// Through the mail system when it can be used, else into a file the user
// picks; false when the mail was not taken or the Save dialog cancelled.
bool SendByEmail(const MailDelivery& mail, const FieldList& textList);

struct InternetDelivery {
    HWND wizard = nullptr;
    int statusTemplate = 2011;  // already moved by the language offset
    std::string dropLocation;   // FTPREDIRECTLOC
    std::string product;        // header PROD
    unsigned short ftpPort = 21;
};
// Uploads the registration text with the status dialog shown; true only
// when the server stored all of it.
bool SendByInternet(const InternetDelivery& upload, const FieldList& textList);

// The two methods as services of the wizard, so that tests can give their own.
class RegistrationNetwork {
public:
    virtual ~RegistrationNetwork() = default;
    virtual bool Upload(const InternetDelivery& upload, const FieldList& textList)
    {
        return SendByInternet(upload, textList);
    }
};

class RegistrationMail {
public:
    virtual ~RegistrationMail() = default;
    virtual bool Send(const MailDelivery& mail, const FieldList& textList) { return SendByEmail(mail, textList); }
};
