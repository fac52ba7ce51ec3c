// The Internet method against the local registration centre: real WinINet,
// a real HTTP server and a real FTP drop on 127.0.0.1.
#include "DeliveryTestSupport.h"
#include "Deliveries.h"
#include "FieldList.h"
#include "IdleHook.h"
#include "KvInternetSession.h"
#include "StreamFTPToNet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// A registration text of the given size, with line feeds.
std::string TextOfSize(std::size_t size)
{
    // Each line carries the offset at which it starts, giving FNAM:0, FNAM:7, FNAM:14 and so on,
    // so a lost, repeated or swapped piece changes the text. The final resize cuts the last line
    // wherever the exact size falls, and size 0 gives an empty text.
    std::string text;
    while (text.size() < size)
        text += "FNAM:" + std::to_string(text.size()) + "\n";
    text.resize(size);
    return text;
}

// Whether text begins with one of the alternatives.
bool OneOf(const std::string& text, const std::string& alternatives)
{
    // For "FTP Send Failed|Connection reset" the first bar is at 15, so the first round compares
    // 15 characters and the second starts at 16 and runs to the end. Only the beginning of text
    // has to match, which lets a message carry further detail after it.
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = alternatives.find('|', from);
        const std::string one = alternatives.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (text.compare(0, one.size(), one) == 0)
            return true;
        if (bar == std::string::npos)
            return false;
        from = bar + 1;
    }
}

// The centre runs outside this process and keeps its fault, drop file and uploads from one test to
// the next, and gCancelFlag is global. Resetting on both sides keeps a test that stops at a failed
// ASSERT from disturbing the next one, since TearDown still runs then.
class InternetUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        Centre::SetFault("");
        Centre::RestoreDropFile();
        Centre::ClearUploads();
        gCancelFlag = 0;
    }
    void TearDown() override
    {
        Centre::SetFault("");
        Centre::RestoreDropFile();
    }

    bool Send(const std::string& text, const std::string& name, RecordingDisplayer* shown)
    {
        StreamFTPToNet ftp(Centre::DropUrl(), name, shown, true);
        ftp.SetPort(Centre::FtpPort());
        return ftp.Send(text);
    }
};
}  // namespace

TEST_F(InternetUpload, StoresTheTextByteForByte)
{
    // Size 0 stores an empty file, 2048 and 2049 lie on either side of a 2048-byte boundary, and
    // 9000 is four such pieces and a rest of 808.
    for (std::size_t size : {std::size_t(0), std::size_t(2048), std::size_t(2049), std::size_t(9000)}) {
        RecordingDisplayer shown;
        const std::string name = "BRV2TEST" + std::to_string(size) + ".reg";
        const std::string text = TextOfSize(size);
        ASSERT_TRUE(Send(text, name, &shown)) << size;
        EXPECT_EQ(text, Centre::Upload(name)) << size;
        // The closing " " line appears only after a success, and the fault test below relies on
        // that. Line ends are missing here because RecordingDisplayer drops them.
        EXPECT_EQ((std::vector<std::string>{"Checking for Internet connection", "Attempting to connect to Internet",
                                            "Sending File", "Registration sent...closing connection", " "}),
                  shown.lines);
    }
}

TEST_F(InternetUpload, EachFaultFailsWithItsMessageAndTheNextAttemptWorks)
{
    // A null box means that no message box may appear, while a null shownLast only skips that
    // check. Faults are functions because some act on the centre's service and others on the drop
    // file.
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::size_t size;
        const char* shownLast;   // on the displayer, or null
        const char* box;         // in a message box (one of texts split by '|'), or null
    } cases[] = {
        {"web server down", [] { Centre::SetFault("http-down"); }, 100, "Unable to connect to site", nullptr},
        {"drop file missing", [] { Centre::RemoveDropFile(); }, 100, "Unable to connect to site", nullptr},
        {"drop file without slash", [] { Centre::WriteDropFile("127.0.0.1\r\n"); }, 100,
         "Unable to connect to site", nullptr},
        {"host too long", [] { Centre::WriteDropFile(std::string(128, 'h') + "/drop/\r\n"); }, 100,
         "Unable to connect to site", nullptr},
        {"directory too long", [] { Centre::WriteDropFile("127.0.0.1/" + std::string(127, 'd') + "\r\n"); }, 100,
         "Unable to connect to site", nullptr},
        {"no host", [] { Centre::WriteDropFile("/drop/\r\n"); }, 100, "Attempting to connect to Internet",
         "Bad URL"},
        {"FTP server down", [] { Centre::SetFault("ftp-down"); }, 100, "The attempt to connect to the server failed.",
         nullptr},
        {"anonymous write refused", [] { Centre::SetFault("readonly"); }, 100, "Sending File", "550"},
        // Whether the write or only the size check finds out depends on timing.
        {"reset mid-upload", [] { Centre::SetFault("reset 1000"); }, 1500, nullptr,
         "FTP Send Failed|Connection reset"},
        {"large registration reset after the first chunk", [] { Centre::SetFault("reset 2048"); }, 9000, nullptr,
         "FTP Send Failed|Connection reset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Centre::ClearUploads();
        c.fault();
        RecordingDisplayer shown;
        const std::string text = TextOfSize(c.size);
        {
            // A message box would block Send on this thread, so the watcher answers it from its
            // own. The block ends the watcher before the retry below.
            Watcher boxes(GetCurrentThreadId());
            EXPECT_FALSE(Send(text, "BRV2FAULT.reg", &shown));
            if (c.box) {
                ASSERT_EQ(1u, boxes.Boxes().size());
                EXPECT_TRUE(OneOf(boxes.Boxes()[0], c.box)) << boxes.Boxes()[0];
            } else {
                EXPECT_TRUE(boxes.Boxes().empty());
            }
        }
        ASSERT_FALSE(shown.lines.empty());
        if (c.shownLast) {
            EXPECT_EQ(c.shownLast, shown.lines.back());
        }
        EXPECT_NE(" ", shown.lines.back()) << "a failure must not look like a success";
        // A stored file that is not the whole text is not a delivery.
        if (!Centre::Upload("BRV2FAULT.reg").empty()) {
            EXPECT_NE(text, Centre::Upload("BRV2FAULT.reg"));
        }

        // The retry runs inside the same round and under another file name, so a partial
        // BRV2FAULT.reg cannot pass for its result.
        Centre::SetFault("");
        Centre::RestoreDropFile();
        RecordingDisplayer again;
        EXPECT_TRUE(Send(text, "BRV2AGAIN.reg", &again));
        EXPECT_EQ(text, Centre::Upload("BRV2AGAIN.reg"));
    }
}

TEST_F(InternetUpload, CancelBeforeTheDataGoesStoresNothing)
{
    FieldList list;
    list.Set("PROD", "BRV2");
    list.Set("FNAM", "Ann");
    InternetDelivery upload;
    upload.dropLocation = Centre::DropUrl();
    upload.product = "BRV2";
    upload.ftpPort = Centre::FtpPort();
    InstallPumpingPacer();
    // The two texts pick the moment of the Cancel: during the drop file fetch, and after the
    // connection but before the data. The test leaves the flag at 1 between the rounds, so the
    // second delivery is entered with it raised.
    for (const char* when : {"Checking for Internet connection", "Sending File"}) {
        SCOPED_TRACE(when);
        Centre::ClearUploads();
        // The fetch itself takes a while: Cancel arrives in the middle of it.
        Centre::SetFault(std::string(when) == "Sending File" ? "" : "slow-drop 1");
        Watcher watcher(GetCurrentThreadId());
        // The callback runs while SendByInternet occupies this thread, hence the atomic. It can be
        // called again for the same dialog, and pressed limits it to one Cancel.
        std::atomic<bool> pressed{false};
        watcher.onDialog = [&](HWND dialog) {
            char text[128] = {};
            GetDlgItemTextA(dialog, 2012, text, sizeof text);
            if (!pressed && std::string(text) == when) {
                pressed = true;
                // Posting returns at once, so the watcher does not wait for the dialog's thread to
                // handle the Cancel.
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        };
        EXPECT_FALSE(SendByInternet(upload, list));
        EXPECT_TRUE(pressed);
        EXPECT_EQ(1, gCancelFlag);
        EXPECT_TRUE(Centre::Uploads().empty());
    }
    Centre::SetFault("");
    gCancelFlag = 0;
    Watcher watcher(GetCurrentThreadId());
    EXPECT_TRUE(SendByInternet(upload, list));
    ASSERT_EQ(1u, Centre::Uploads().size());
    EXPECT_EQ(">BeginFields\nPROD:BRV2\nFNAM:Ann\n>EndFields\n", Centre::Upload(Centre::Uploads()[0]));
    EXPECT_EQ(std::string::npos, Centre::Uploads()[0].find_first_not_of("BRV20123456789.reg"));
    // The product BRV2 and the ending .reg take four characters each, which leaves ten for the
    // digits between them: 4 + 10 + 4 = 18.
    EXPECT_EQ(18u, Centre::Uploads()[0].size());
}

TEST_F(InternetUpload, ASessionWithItsStatusCallbackOnShowsWinInetsProgress)
{
    // The upload's requests carry context 1, which is no session.
    const WinInet* inet = BindWinInet();
    ASSERT_NE(nullptr, inet);
    RecordingDisplayer shown;
    {
        KvInternetSession session(*inet, "FormwellHome", 1, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        ASSERT_NE(nullptr, session.Handle());
        session.SetDisplayer(&shown);
        session.EnableStatusCallback();
        HINTERNET connection = inet->Connect(session.Handle(), "127.0.0.1", Centre::FtpPort(), nullptr, nullptr,
                                             INTERNET_SERVICE_FTP, 0, 1);
        ASSERT_NE(nullptr, connection);
        inet->CloseHandle(connection);
        EXPECT_NE(0u, session.LastStatus());
    }
    EXPECT_NE(shown.lines.end(), std::find(shown.lines.begin(), shown.lines.end(), "Connected to server"))
        << ::testing::PrintToString(shown.lines);
}
