#include "Deliveries.h"

#include "App.h"
#include "DeliveryTexts.h"
#include "DialogStaticDisplayer.h"
#include "IdleHook.h"
#include "MAPIMailer.h"
#include "RegistrationText.h"
#include "StatusDialog.h"
#include "StreamFTPToNet.h"
#include "SystemFunction.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int kStatusText = 2012;
constexpr int kStatusIcon = 2013;
constexpr int kUploadIcon = 2042;

void InfoBox(const std::string& text)
{
    fw::App* app = fw::App::Instance();
    MessageBoxA(nullptr, text.c_str(), app && !app->Title().empty() ? app->Title().c_str() : "Registration",
                MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
}

// Asks where to save; false when the user cancelled.
bool AskSavePath(HWND owner, const std::string& proposal, std::string* path)
{
    char file[MAX_PATH] = {};
    std::strncpy(file, proposal.c_str(), sizeof file - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    // Bound here: no start of the program pays for the file dialog's DLLs.
    static const auto saveDialog =
        fw::BindSystemFunction<decltype(&GetSaveFileNameA)>("COMDLG32.DLL", "GetSaveFileNameA");
    if (!saveDialog || !saveDialog(&ofn))
        return false;
    *path = file;
    return true;
}

// The full path of the file, as the message shows it.
std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    char* name = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    return n > 0 && n < sizeof full ? std::string(full, n) : path;
}
}  // namespace

bool SendByEmail(const MailDelivery& mail, const FieldList& textList)
{
    MAPIMailer mailer;
    const bool available = mailer.IsMailAvailable();
    const std::string body = RegistrationText(textList, true);

    if (mail.mailAllowed && available) {
        const std::string sender = MailSenderName(textList.GetValue("LNAM"));
        const std::string subject = MailSubject(sender, mail.product);
        mailer.SetMessage(sender.c_str(), mail.mailbox.c_str(), subject.c_str());
        std::vector<char> note(body.begin(), body.end());
        note.push_back('\0');
        mailer.SetBody(note.data(), false);
        const bool sent = mailer.Send(mail.wizard);
        mailer.SetBody(nullptr, false);
        if (!sent)
            InfoBox(MailNotSentMessage());
        return sent;
    }

    std::string path;
    if (!AskSavePath(mail.wizard, MailFileProposal(mail.mailbox), &path))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "w");
    bool written = file != nullptr;
    if (file) {
        const std::string text = (mail.mailAllowed ? "" : MailFileNotice()) + body;
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        written = std::fclose(file) == 0 && written;
    }
    // A file that could not be written is not a registration saved.
    if (!written) {
        InfoBox(MailNotSentMessage());
        return false;
    }
    InfoBox(MailFileSavedMessage(FullPath(path), mail.mailbox));
    return true;
}

bool SendByInternet(const InternetDelivery& upload, const FieldList& textList)
{
    bool sent = false;
    {
        StatusDialog dialog(upload.statusTemplate, upload.wizard);
        gCancelFlag = 0;
        dialog.SetCancelFlag(&gCancelFlag);
        if (!dialog.Create())
            return false;
        ShowWindow(dialog.Handle(), SW_SHOW);
        StatusDialog::SetDlgIcon(dialog.Handle(), kStatusIcon, kUploadIcon);
        if (upload.wizard)
            EnableWindow(upload.wizard, FALSE);
        SetIdleHook(StatusDialog::AnimateHook, &dialog);
        DialogStaticDisplayer* sink = dialog.AttachDisplayer(kStatusText);
        sink->SetClearFirst(true);
        sink->SetDelay(20);

        const std::string text = RegistrationText(textList, false);
        SYSTEMTIME now;
        GetLocalTime(&now);
        const std::string name =
            UploadFileName(upload.product, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
        StreamFTPToNet ftp(upload.dropLocation, name, sink, true);
        ftp.SetPort(upload.ftpPort);
        sent = ftp.Send(text);
        if (!sent)
            sink->DisplayText(" ", true);
        SetIdleHook(nullptr, nullptr);
    }
    if (upload.wizard)
        SetForegroundWindow(upload.wizard);
    return sent;
}
