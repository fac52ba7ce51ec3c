// Register in the wizard with the delivery services replaced by recording
// ones: which method runs, what it is given, and what the wizard records.
#include "Deliveries.h"
#include "ElementTestSupport.h"
#include "FieldCodec.h"
#include "FormPrinter.h"
#include "ModemRegistrar.h"
#include "Packet.h"
#include "RegStatusWriter.h"
#include "RegWind.h"
#include "RegistrationText.h"
#include "WizardCommandCodes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
struct Services : RegistrationNetwork, RegistrationMail, FormPrinter, ModemRegistrar {
    bool result = true;
    std::string called;
    std::string text;          // the registration text the method got
    std::string printedTags;   // the tags the print view was given
    int kind = -1;
    InternetDelivery upload;
    MailDelivery mail;
    std::function<void()> during;   // what happens while the method runs

    bool Upload(const InternetDelivery& u, const FieldList& list) override
    {
        called += "internet ";
        upload = u;
        if (during)
            during();
        text = RegistrationText(list, false);
        return result;
    }
    bool Send(const MailDelivery& m, const FieldList& list) override
    {
        called += "mail ";
        mail = m;
        text = RegistrationText(list, true);
        return result;
    }
    void SetFieldList(FieldList* list) override
    {
        for (int i = 0; list && i < list->Count(); ++i)
            printedTags += list->At(i).TagStr() + " ";
    }
    bool PrintForm(int k) override
    {
        called += "print ";
        kind = k;
        return result;
    }
    bool RegisterByModem(FieldList& record) override
    {
        called += "modem ";
        text = RegistrationText(record, false);
        if (during)
            during();
        return result;
    }
};

// Hears what the wizard tells its listeners after an attempt.
struct OutcomeListener : KvWind {
    std::vector<std::string> outcomes;
    long OnEvent(KvWind*, int code, long argument) override
    {
        if (code == kEventAttemptDone)
            outcomes.push_back(reinterpret_cast<const char*>(argument));
        return 0;
    }
};

bool Topmost(HWND window)
{
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::string Script(const std::string& method)
{
    // An empty method leaves out the ;MTH line altogether, which is how the table reaches the case
    // of no method chosen. The bare >DROPLOC line is also the place where the tests put lines of
    // their own.
    return ">WIND T 0 0 300 300 0 Registration\n>SETHEADER MFGR TSTM\n>SETHEADER PROD TST1\n" +
           (method.empty() ? std::string() : ">SETFIELD ;MTH " + method + "\n") +
           ">SETFIELD _CAL 5550127\n>DROPLOC\n"
           ">PAGE -P00 0 0 300 300 1 _\n>EDIT NAME 10 10 100 20 Ann\n"
           ">PAGE -DON 0 0 300 300 2 _\n>END\n";
}
}  // namespace

TEST(Dispatch, EachMethodItsServiceStatusAndPage)
{
    struct Case {
        const char* method;
        bool result;
        const char* called;
        char status;
        const char* page;
    } cases[] = {
        {";FTP", true, "internet ", 'T', "-DON"},  {";FTP", false, "internet ", 'F', "-P00"},
        {";EMR", true, "mail ", 'E', "-DON"},      {";EMR", false, "mail ", 'F', "-P00"},
        {";BRR", true, "print ", 'B', "-DON"},     {";FMR", true, "print ", 'B', "-DON"},
        {";FMR", false, "print ", 'F', "-P00"},    {";MDR", true, "modem ", 'M', "-DON"},
        {";MDR", false, "modem ", 'F', "-P00"},    {"", true, "modem ", 'M', "-DON"},
        {";XYZ", true, "modem ", 'M', "-DON"},     {";WEB", true, "", 'F', "-P00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.result ? " succeeding" : " failing"));
        std::string script = Script(c.method);
        script.replace(script.find(">DROPLOC\n"), 9, ">FTPREDIRECTLOC http://127.0.0.1:1/drop.txt\n");
        OutcomeListener heard;
        Wizard z(script);
        z.w().AddListener(&heard);
        Services s;
        s.result = c.result;
        z.system.services.network = &s;
        z.system.services.mail = &s;
        z.system.services.printer = &s;
        z.system.services.modem = &s;
        z.w().OnEvent(nullptr, kCmdRegister, 0);
        EXPECT_EQ(c.called, s.called);
        EXPECT_EQ(c.status, z.w().LastStatus());
        EXPECT_EQ(c.status, z.system.profile.Get(RegStatusWriter::kSection, "TST1")[0]);
        EXPECT_EQ(c.page, z.Page());
        EXPECT_EQ(std::vector<std::string>{std::string("R") + c.status}, heard.outcomes);
        if (s.called == "internet ") {
            EXPECT_EQ(">BeginFields\nMFGR:TSTM\nPROD:TST1\nNAME:Ann\n>EndFields\n", s.text);
            EXPECT_EQ("http://127.0.0.1:1/drop.txt", s.upload.dropLocation);
            EXPECT_EQ("TST1", s.upload.product);
            EXPECT_EQ(2011, s.upload.statusTemplate);
        }
        if (s.called == "print ") {
            EXPECT_EQ(c.method == std::string(";BRR") ? 1 : 0, s.kind);
            // The print view lists every field, the wizard's own too.
            EXPECT_NE(std::string::npos, s.printedTags.find("_CAL")) << s.printedTags;
        }
        if (s.called == "modem ") {
            EXPECT_NE(std::string::npos, s.text.find("NAME:Ann\n")) << s.text;
        }
    }
}

TEST(Dispatch, TheFileNameAndSubjectTakeTheHeaderProductNotAField)
{
    for (const char* method : {";FTP", ";EMR"}) {
        SCOPED_TRACE(method);
        std::string script = Script(method);
        // The header keeps PROD as TST1 while a field of the same name says OTHR, so a delivery
        // that took the field would show OTHR below.
        script.replace(script.find(">DROPLOC\n"), 9, ">SETFIELD PROD OTHR\n");
        Wizard z(script);
        Services s;
        z.system.services.network = &s;
        z.system.services.mail = &s;
        z.w().OnEvent(nullptr, kCmdRegister, 0);
        EXPECT_EQ("TST1", std::string(method) == ";FTP" ? s.upload.product : s.mail.product);
    }
}

TEST(Dispatch, AMissingServiceFailsWithAMessage)
{
    Wizard z(Script(";FTP"));
    BoxWatcher watcher;
    z.w().OnEvent(nullptr, kCmdRegister, 0);
    // The count is asserted first because the next check indexes the list, which would be out of
    // range if no box had appeared.
    ASSERT_EQ(1u, watcher.boxes.size());
    EXPECT_EQ("Your registration was not sent, please try again or choose a different registration method.",
              watcher.boxes[0].text);
    EXPECT_EQ('F', z.w().LastStatus());
    EXPECT_EQ("-P00", z.Page());
}

TEST(Dispatch, AModemCallWhoseServerMovesThePageIsNotCompleted)
{
    // The server's NSCR takes the user on a page; the call itself went through.
    OutcomeListener heard;
    Wizard z(">WIND T 0 0 300 300 0 Registration\n>SETHEADER PROD TST1\n>SETFIELD ;MTH ;MDR\n"
             ">PAGE -P00 0 0 300 300 1 _\n>PAGE -P01 0 0 300 300 1 _\n>PAGE -DON 0 0 300 300 2 _\n>END\n");
    z.w().AddListener(&heard);
    Services s;
    s.during = [&] { z.w().HandleRemoteCommand("NSCR", "    ", ""); };
    z.system.services.modem = &s;
    z.w().OnEvent(nullptr, kCmdRegister, 0);
    EXPECT_EQ("modem ", s.called);
    EXPECT_EQ("-P01", z.Page()) << "no success page over the server's";
    EXPECT_EQ('M', z.w().LastStatus());
    EXPECT_EQ(std::vector<std::string>{"RM"}, heard.outcomes);
}

TEST(Dispatch, EachAttemptSendsTheHeadersAsTheyAreThen)
{
    Wizard z(Script(";MDR"));
    Services s;
    std::string sent;
    s.during = [&] {
        FieldList headers;
        ASSERT_NE(nullptr, z.w().HeaderPacket());
        ReadFields(*z.w().HeaderPacket(), nullptr, &headers, 0);
        sent += RegistrationText(headers, false);
    };
    z.system.services.modem = &s;
    z.w().OnEvent(nullptr, kCmdRegister, 0);
    z.w().SetRecordValue('H', "PROD", "TST9");
    z.w().OnEvent(nullptr, kCmdRegister, 0);
    EXPECT_EQ(">BeginFields\nMFGR:TSTM\nPROD:TST1\n>EndFields\n>BeginFields\nMFGR:TSTM\nPROD:TST9\n>EndFields\n", sent);
    EXPECT_EQ('M', z.system.profile.Get(RegStatusWriter::kSection, "TST9")[0]);
}

TEST(Dispatch, TheMethodRunsOutOfTheTopmostBandAndTheWizardFlagPutsItBack)
{
    for (const char* flags : {"0", "0x10000"}) {
        SCOPED_TRACE(flags);
        std::string script = Script(";FTP");
        script.replace(script.find(" 300 300 0 "), 11, std::string(" 300 300 ") + flags + " ");
        Wizard z(script);
        Services s;
        bool topmostDuring = true;
        s.during = [&] { topmostDuring = Topmost(z.w().Handle()); };
        z.system.services.network = &s;
        EXPECT_EQ(flags != std::string("0"), Topmost(z.w().Handle()));
        z.w().OnEvent(nullptr, kCmdRegister, 0);
        EXPECT_FALSE(topmostDuring);
        EXPECT_EQ(flags != std::string("0"), Topmost(z.w().Handle()));
    }
}

TEST(Dispatch, AnUploadWithoutAThankYouAddressStaysOnTheSuccessPage)
{
    // No list, a list without items, and one whose first item is empty.
    for (const char* list : {"", ">LIST thankyouURLs\n", ">LIST thankyouURLs\n_\nhttp://127.0.0.1:1/second\n"}) {
        SCOPED_TRACE(list);
        std::string script = Script(";FTP");
        script.replace(script.find(">DROPLOC\n"), 9, list);
        Wizard z(script);
        Services s;
        z.system.services.network = &s;
        MSG stale;
        while (PeekMessageA(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        z.w().OnEvent(nullptr, kCmdRegister, 0);
        EXPECT_EQ("-DON", z.Page());
        EXPECT_EQ('T', z.w().LastStatus());
        MSG quit;
        EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the wizard ends by itself";
    }
}
