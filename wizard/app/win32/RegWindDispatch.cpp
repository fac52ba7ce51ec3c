// Register: the record composed, handed to the method the user chose, and
// the outcome recorded where the reminder scheduler and listeners see it.
#include "BuildSettings.h"
#include "Deliveries.h"
#include "DeliveryTexts.h"
#include "FieldCodec.h"
#include "FormPrinter.h"
#include "KvStringList.h"
#include "ModemRegistrar.h"
#include "Packet.h"
#include "RegStatusWriter.h"
#include "RegWind.h"
#include "RegistrationText.h"
#include "ScriptInterpreter.h"
#include "SystemFunction.h"
#include "WizardServices.h"

#include <shellapi.h>

#include <cstring>

namespace {
// The values are positions in kMethodCodes, and GetChosenMethod returns such a position, so both
// must keep the same order: ";BRR" stands at 2, which is kMailForm.
enum Method { kModem = 0, kEmail = 1, kMailForm = 2, kFaxForm = 3, kWeb = 4, kInternet = 5 };
const char* const kMethodCodes[] = {";MDR", ";EMR", ";BRR", ";FMR", ";WEB", ";FTP"};

// A method this build has no service for: say so rather than pretend.
void MethodUnavailable()
{
    MessageBoxA(nullptr, MailNotSentMessage().c_str(), FW_APP_TITLE, MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
}
}  // namespace

int RegWind::GetChosenMethod()
{
    // The alternates are merged into a copy, so looking up the method leaves the record as it was.
    FieldList merged = record_.Fields();
    merged.Merge(record_.AlternateValues());
    const std::string value = merged.GetValue(";MTH");
    for (int i = 0; i < 6; ++i)
        if (value == kMethodCodes[i])
            return i;
    return kModem;
}

// Composes the record, sends it by the chosen method and reports the outcome. The return value
// decides in OnEvent whether the product is marked registered, while status is what gets stored
// and announced.
bool RegWind::SendRegistration()
{
    // Stays 'F' unless a case below replaces it with its own letter.
    char status = 'F';
    const int method = GetChosenMethod();
    // Lowered for the attempt, so that windows opened meanwhile are not covered by the wizard;
    // raised again below if the script asked for it.
    SetTopmost(false);

    const FieldList composed = record_.Compose();
    Packet recordPacket;
    WriteFields(recordPacket, composed, 0);
    recordPacket.Finish();
    // Kept as a member because HeaderPacket hands it out, both during the attempt and after it.
    headerPacket_ = std::make_unique<Packet>();
    WriteFields(*headerPacket_, record_.Headers(), 0);
    headerPacket_->Finish();
    FieldList headers;
    // Read back from the packet, so the text list and the status use the headers in the form they
    // were packed.
    ReadFields(*headerPacket_, nullptr, &headers, 0);
    FieldList textList = BuildTextList(headers, record_);

    bool result = false;
    switch (method) {
    case kModem: {
        // Cleared for each attempt, since HandleRemoteCommand can set it while SendByModem runs.
        serverMovedPage_ = false;
        bool showSuccess = true;
        result = SendByModem(recordPacket);
        if (result)
            status = 'M';
        else
            showSuccess = false;
        // The server has already chosen the page to show, so the success page must not replace it.
        // The result turns false and nothing is marked registered, yet status keeps 'M' if the
        // sending worked.
        if (serverMovedPage_) {
            showSuccess = false;
            result = false;
        }
        if (showSuccess)
            ShowSuccessPage();
        break;
    }
    case kEmail:
        result = SendByEmail(textList);
        if (result) {
            status = 'E';
            ShowSuccessPage();
        }
        break;
    case kMailForm:
    case kFaxForm:
        // Form 1 is for mail and 0 for fax; both are recorded as 'B'.
        result = SendByPrintedForm(method == kMailForm ? 1 : 0, textList);
        if (result) {
            status = 'B';
            ShowSuccessPage();
        }
        break;
    case kWeb:
        // The method page opened the web registration; nothing is sent here.
        result = true;
        break;
    case kInternet:
        result = SendByInternet(textList);
        if (result) {
            status = 'T';
            ShowSuccessPage();
            // Comes after the success page and may ask for the program to end, which OnEvent does
            // only once the record is saved.
            ShowThankYou();
        }
        break;
    }

    if (flags_ & kWizardTopmost)
        SetTopmost(true);
    // Written after failed attempts too. The product is cut to four characters, and an empty PROD
    // gives an empty one.
    RegStatusWriter(services_.profile, services_.clock, headers.GetValue("PROD").substr(0, 4)).WriteStatus(status);
    lastStatus_ = status;
    // Listeners get 'R' and the status letter, such as "RM" or "RF". The buffer lives only until
    // this method returns, so a listener must copy what it wants to keep.
    char outcome[3] = {'R', status, '\0'};
    SendEvent(kEventAttemptDone, reinterpret_cast<long>(outcome));
    return result;
}

bool RegWind::SendByModem(const Packet& recordPacket)
{
    FieldList record;
    // The finished packet is decoded into fields again, so the modem service gets what was packed.
    ReadFields(recordPacket, services_.displayer, &record, 0);
    // Without the service the user is told and the attempt counts as failed; the other methods do
    // the same.
    if (!services_.modem) {
        MethodUnavailable();
        return false;
    }
    return services_.modem->RegisterByModem(record);
}

bool RegWind::SendByEmail(const FieldList& textList)
{
    if (!services_.mail) {
        MethodUnavailable();
        return false;
    }
    MailDelivery mail;
    mail.wizard = Handle();
    mail.mailbox = FW_REG_MAILBOX;
    // A field of the same tag may stand over the header in the text.
    mail.product = record_.Headers().GetValue("PROD");
    mail.mailAllowed = mailAllowed_;
    return services_.mail->Send(mail, textList);
}

bool RegWind::SendByInternet(const FieldList& textList)
{
    if (!services_.network) {
        MethodUnavailable();
        return false;
    }
    InternetDelivery upload;
    upload.wizard = Handle();
    upload.statusTemplate = language_.Shift(2011);
    upload.dropLocation = dropLocation_;
    upload.product = record_.Headers().GetValue("PROD");
    upload.ftpPort = FW_FTP_PORT;
    return services_.network->Upload(upload, textList);
}

bool RegWind::SendByPrintedForm(int kind, FieldList& textList)
{
    if (!services_.printer) {
        MethodUnavailable();
        return false;
    }
    // The print view lists every field, the wizard's own included.
    services_.printer->SetFieldList(&textList);
    const bool printed = services_.printer->PrintForm(kind);
    // The list belongs to SendRegistration and ends with it, so the printer must not keep the
    // pointer.
    services_.printer->SetFieldList(nullptr);
    return printed;
}

void RegWind::ShowThankYou()
{
    KvStringList* list = interpreter_ ? interpreter_->FindList("thankyouURLs") : nullptr;
    if (!list || list->GetCount() == 0)
        return;
    const std::string address = list->GetItemText(0);
    if (address.empty())
        return;
    static const auto open = fw::BindSystemFunction<decltype(&ShellExecuteA)>("SHELL32.DLL", "ShellExecuteA");
    if (open)
        open(nullptr, "open", address.c_str(), nullptr, "", SW_SHOWNOACTIVATE);
    quitAfterCommand_ = true;
}
