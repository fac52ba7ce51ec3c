#pragma once
#include <string>

// The messages of the Internet and e-mail methods. Each passes through the
// script's string tables, so a script can replace it.

// RFTP: the upload's progress lines and failures, entries 1 to 10.
enum InternetMessage {
    kCheckingConnection = 1,
    kCannotOpenInternet = 2,
    kCannotReachSite = 3,
    kConnectingToInternet = 4,
    kCannotConnect = 5,
    kSendingFile = 6,
    kRegistrationSent = 7,
    kFtpSendFailed = 8,
    kBadUrl = 9,
    kNoSession = 10,
};
std::string InternetText(InternetMessage entry);
// INET: the text for a WinINet status callback code; empty for none.
std::string SessionStatusText(unsigned long status);

// The mail's sender name: the last name, or "Unknown".
std::string MailSenderName(const std::string& lastName);
// "<sender> <product> Registration".
std::string MailSubject(const std::string& senderName, const std::string& product);
// RGWN 9: first in a saved file when sending by mail is switched off.
std::string MailFileNotice();
// RGWN 11: the file name the Save dialog proposes.
std::string MailFileProposal(const std::string& mailbox);
// RGWN 8: the file was saved at path.
std::string MailFileSavedMessage(const std::string& path, const std::string& mailbox);
// RGWN 7: the mail was not sent.
std::string MailNotSentMessage();
