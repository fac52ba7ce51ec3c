/*
 * Checks the text a registration is sent as, the name of its upload file, the parsing of the drop
 * location and the wording shown or mailed to users. Headers and a record are first merged into
 * one field list, and that list is then written out, so merging and filtering can be checked
 * apart. The remaining cases call plain functions with text or numbers and compare the full
 * result.
 */
#include "DeliveryTexts.h"
#include "DropLocation.h"
#include "RegistrationRecord.h"
#include "RegistrationText.h"

#include <gtest/gtest.h>

TEST(RegistrationText, HeadersFirstAlternatesMergedBlanksAppliedInternalTagsLeftOut)
{
    RegistrationRecord record;
    record.Fields().Set("FNAM", "Ann");
    record.Fields().Set("EMAL", "");
    record.Fields().Set("CITY", "Oslo");
    record.Fields().Set("_CAL", "5550127");
    record.Fields().Set(";OTH", "1");
    record.Fields().Set("dlpr", "x");
    // Replaces Oslo but keeps the place of CITY in the order; the blank value below is used
    // because EMAL is present and empty.
    record.AlternateValues().Set("CITY", "Bergen");
    record.BlankValues().Set("EMAL", "none");
    FieldList headers;
    headers.Set("MFGR", "HALV");
    headers.Set("PROD", "BRV2");

    const FieldList list = BuildTextList(headers, record);
    EXPECT_EQ(">BeginFields\nMFGR:HALV\nPROD:BRV2\nFNAM:Ann\nEMAL:none\nCITY:Bergen\n>EndFields\n",
              RegistrationText(list, false));
    // The flag adds one empty line in front and changes nothing else.
    EXPECT_EQ("\n>BeginFields\nMFGR:HALV\nPROD:BRV2\nFNAM:Ann\nEMAL:none\nCITY:Bergen\n>EndFields\n",
              RegistrationText(list, true));

    // Unfiltered, with carriage returns: every tag, each line ended by CR LF.
    std::string lines;
    // The merged list still holds the internal tags; they are left out only when it is written
    // with the filter on, which the false here turns off.
    WriteFieldLines(lines, '\r', false, list);
    EXPECT_NE(std::string::npos, lines.find("_CAL:5550127\r\n;OTH:1\r\ndlpr:x\r\n"));
}

TEST(RegistrationText, AnEmptyHeaderTakesItsBlankValue)
{
    RegistrationRecord record;
    record.Fields().Set("FNAM", "");
    record.BlankValues().Set("SERN", "none");
    record.BlankValues().Set("FNAM", "-");
    // CITY is in neither the headers nor the fields, and a blank value alone must not add a line.
    record.BlankValues().Set("CITY", "absent");
    FieldList headers;
    headers.Set("PROD", "BRV2");
    headers.Set("SERN", "");
    EXPECT_EQ(">BeginFields\nPROD:BRV2\nSERN:none\nFNAM:-\n>EndFields\n",
              RegistrationText(BuildTextList(headers, record), false));
}

TEST(RegistrationText, EmptyListStillHasBothMarkers)
{
    EXPECT_EQ(">BeginFields\n>EndFields\n", RegistrationText(FieldList(), false));
}

TEST(RegistrationText, UploadFileNameIsProductAndTenDigitsOfLocalTime)
{
    // Month, day, hour, minute and second take two digits each, so 2 and 14 become 0214.
    EXPECT_EQ("BRV20214153045.reg", UploadFileName("BRV2", 2, 14, 15, 30, 45));
    EXPECT_EQ("BRV21201000000.reg", UploadFileName("BRV2", 12, 1, 0, 0, 0));
}

TEST(RegistrationText, UploadFileNameKeepsAProductCodeFromChangingThePath)
{
    // Slash, backslash, colon, CR and LF each become one underscore, so the name holds no path
    // separator, drive or line break. Dots, blanks and hyphens stay.
    struct Case {
        const char* product;
        const char* name;
    } cases[] = {
        {"../x", ".._x0214153045.reg"},
        {"a\\b", "a_b0214153045.reg"},
        {"C:", "C_0214153045.reg"},
        {"B\r\nDELE x", "B__DELE x0214153045.reg"},
        {"BR-2 .", "BR-2 .0214153045.reg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, UploadFileName(c.product, 2, 14, 15, 30, 45)) << c.product;
}

TEST(DropLocation, FirstLineGivesHostAndDirectory)
{
    // Host and directory may each have 127 characters, and the directory's leading slash counts:
    // "h/" with 127 more makes 128 and is too long, while 126 more just fits.
    struct Case {
        std::string data;
        DropLocationResult result;
        const char* host;
        const char* directory;
    } cases[] = {
        {"ftp.example.com/incoming/\r\nignored/\n", DropLocationResult::Ok, "ftp.example.com", "/incoming/"},
        {"127.0.0.1/drop/", DropLocationResult::Ok, "127.0.0.1", "/drop/"},   // no line end
        {"/drop/\n", DropLocationResult::Ok, "", "/drop/"},                     // empty host: Bad URL later
        {"", DropLocationResult::Empty, "", ""},
        {"127.0.0.1\n", DropLocationResult::NoSlash, "", ""},
        {std::string(128, 'h') + "/d/", DropLocationResult::TooLong, "", ""},
        {"h/" + std::string(127, 'd'), DropLocationResult::TooLong, "", ""},
        {std::string(127, 'h') + "/" + std::string(126, 'd'), DropLocationResult::Ok, nullptr, nullptr},
        // Only the first 500 bytes count: a slash after them is not seen.
        {std::string(500, 'x') + "/drop/", DropLocationResult::NoSlash, "", ""},
    };
    for (const Case& c : cases) {
        // Starting from "old" shows that a failed parse empties both strings instead of leaving
        // them.
        std::string host = "old", directory = "old";
        EXPECT_EQ(c.result, ParseDropLocation(c.data.data(), c.data.size(), &host, &directory)) << c.data;
        // A null host marks the case at the length limit, where only the result is compared.
        if (c.host) {
            EXPECT_EQ(c.host, host) << c.data;
            EXPECT_EQ(c.directory, directory) << c.data;
        }
    }
}

TEST(DeliveryTexts, MailSubjectAndDefaults)
{
    EXPECT_EQ("Unknown", MailSenderName(""));
    EXPECT_EQ("Smith BRV2 Registration", MailSubject(MailSenderName("Smith"), "BRV2"));
    EXPECT_EQ("EMail to reg@example.com.txt", MailFileProposal("reg@example.com"));
    // The percent sign in the path must come through unchanged, so the path may not be read as a
    // format.
    EXPECT_EQ("The file C:\\a%b.txt has been saved.\n\nPlease attach this file to an email and send the email to "
              "reg@example.com",
              MailFileSavedMessage("C:\\a%b.txt", "reg@example.com"));
    EXPECT_EQ("FTP Send Failed", InternetText(kFtpSendFailed));
    EXPECT_EQ("Resolving domain name", SessionStatusText(10));
    // The number is shown in hexadecimal, 60 as 3C, whereas 41 below gives an empty text.
    EXPECT_EQ("Got callback 3C", SessionStatusText(60));
    EXPECT_EQ("", SessionStatusText(41));
}
