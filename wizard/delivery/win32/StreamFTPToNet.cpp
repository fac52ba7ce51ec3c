#include "StreamFTPToNet.h"

#include "App.h"
#include "DeliveryTexts.h"
#include "Displayer.h"
#include "DropLocation.h"
#include "IdleHook.h"
#include "KvInternetSession.h"
#include "WinInet.h"

#include <cstdlib>

namespace {
constexpr std::size_t kChunk = 2048;

void MessageBoxText(const std::string& text)
{
    fw::App* app = fw::App::Instance();
    MessageBoxA(GetActiveWindow(), text.c_str(), app && !app->Title().empty() ? app->Title().c_str() : "Registration",
                MB_OK);
}

// Shows the wait cursor for the whole upload.
class WaitCursor {
public:
    WaitCursor() : old_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(old_); }

private:
    HCURSOR old_;
};

// What the server answered last, as its reply code and text.
std::string LastResponse(const WinInet& inet)
{
    DWORD error = 0;
    char buffer[512];
    DWORD size = sizeof buffer;
    if (!inet.GetLastResponseInfo(&error, buffer, &size))
        return "";
    return std::string(buffer, size < sizeof buffer ? size : sizeof buffer - 1);
}

// The number in the last "213 <size>" reply, or -1.
long long ReplySize(const std::string& reply)
{
    const std::size_t at = reply.rfind("213 ");
    if (at == std::string::npos || (at != 0 && reply[at - 1] != '\n'))
        return -1;
    char* end = nullptr;
    const long long size = std::strtoll(reply.c_str() + at + 4, &end, 10);
    return end != reply.c_str() + at + 4 ? size : -1;
}
}  // namespace

StreamFTPToNet::StreamFTPToNet(const std::string& location, const std::string& remoteName, Displayer* displayer,
                               bool redirect)
    : location_(location), remoteName_(remoteName), displayer_(displayer), redirect_(redirect)
{
    BindWinInet();
}

void StreamFTPToNet::Show(int entry)
{
    // After Cancel the dialog keeps saying so.
    if (displayer_ && !gCancelFlag)
        displayer_->DisplayText(InternetText(static_cast<InternetMessage>(entry)).c_str(), true);
}

bool StreamFTPToNet::Cancelled()
{
    YieldToUI(nullptr);
    return gCancelFlag != 0;
}

bool StreamFTPToNet::FetchDropLocation(HINTERNET session, const std::string& url, std::string* host,
                                       std::string* directory)
{
    host->clear();
    directory->clear();
    const WinInet* inet = BindWinInet();
    if (!inet)
        return false;
    // The centre may move its drop at any time: never take it from the cache.
    HINTERNET file = inet->OpenUrl(session, url.c_str(), nullptr, 0,
                                   INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    if (!file)
        return false;
    bool ok = false;
    // An error page is not a drop location.
    DWORD status = 0, size = sizeof status;
    if (inet->HttpQueryInfo(file, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
        status == 200) {
        char buffer[kDropLocationReadLimit + 1];
        DWORD got = 0;
        if (inet->ReadFile(file, buffer, kDropLocationReadLimit, &got) && got > 0)
            ok = ParseDropLocation(buffer, got, host, directory) == DropLocationResult::Ok;
    }
    inet->CloseHandle(file);
    return ok;
}

bool StreamFTPToNet::Send(const std::string& text)
{
    WaitCursor wait;
    Show(kCheckingConnection);
    const WinInet* inet = BindWinInet();
    if (!inet || inet->AttemptConnect(0) != ERROR_SUCCESS) {
        Show(kCannotOpenInternet);
        return false;
    }
    KvInternetSession session(*inet, "FormwellHome", 1, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session.Handle()) {
        MessageBoxText(InternetText(kNoSession));
        return false;
    }
    session.SetDisplayer(displayer_);

    std::string server;
    if (redirect_) {
        std::string host, directory;
        const bool found = FetchDropLocation(session.Handle(), location_, &host, &directory);
        if (Cancelled())
            return false;
        if (!found) {
            Show(kCannotReachSite);
            return false;
        }
        location_ = host;
        remoteName_ = directory + remoteName_;
        server = host;
    } else {
        server = location_;
    }
    Show(kConnectingToInternet);
    if (Cancelled())
        return false;
    if (server.empty()) {
        MessageBoxText(InternetText(kBadUrl));
        return false;
    }

    // Anonymous, active mode.
    HINTERNET connection =
        inet->Connect(session.Handle(), server.c_str(), port_, nullptr, nullptr, INTERNET_SERVICE_FTP, 0, 1);
    if (!connection) {
        const std::string error = WinInetErrorText(GetLastError(), 255);
        if (error.empty())
            Show(kCannotConnect);
        else if (displayer_)
            displayer_->DisplayText(error.c_str(), true);
        return false;
    }
    const bool result = Upload(*inet, connection, text);
    inet->CloseHandle(connection);
    return result;
}

bool StreamFTPToNet::Upload(const WinInet& inet, HINTERNET connection, const std::string& text)
{
    Show(kSendingFile);
    // Cancel still stops everything before the first byte goes out.
    if (displayer_)
        displayer_->WaitForPace();
    if (Cancelled())
        return false;
    auto fail = [](DWORD code) {
        const std::string error = code ? WinInetErrorText(code, 1023) : std::string();
        MessageBoxText(error.empty() ? InternetText(kFtpSendFailed) : error);
        return false;
    };
    HINTERNET file = inet.FtpOpenFile(connection, remoteName_.c_str(), GENERIC_WRITE, FTP_TRANSFER_TYPE_ASCII, 1);
    if (!file)
        return fail(GetLastError());
    for (std::size_t pos = 0; pos < text.size();) {
        const DWORD chunk = static_cast<DWORD>(text.size() - pos < kChunk ? text.size() - pos : kChunk);
        DWORD written = 0;
        if (!inet.WriteFile(file, text.data() + pos, chunk, &written) || written != chunk) {
            const DWORD code = GetLastError();
            inet.CloseHandle(file);
            return fail(code);
        }
        pos += chunk;
        if (pos < text.size() && Cancelled()) {
            inet.CloseHandle(file);
            return false;
        }
    }
    Show(kRegistrationSent);
    if (!inet.CloseHandle(file))
        return fail(GetLastError());
    if (!ConfirmStoredSize(inet, connection, text))
        return fail(0);
    if (displayer_)
        displayer_->DisplayText(" ", true);
    return true;
}

// A server that reset the transfer answers the close with an error that
// WinINet may not pass on; the size the server stored tells the truth.
bool StreamFTPToNet::ConfirmStoredSize(const WinInet& inet, HINTERNET connection, const std::string& text)
{
    // Sizes are only given for binary transfers.
    if (!inet.FtpCommand(connection, FALSE, FTP_TRANSFER_TYPE_BINARY, "TYPE I", 0, nullptr))
        return true;
    const std::string command = "SIZE " + remoteName_;
    // A drop that may not be listed refuses SIZE: nothing to compare then.
    if (!inet.FtpCommand(connection, FALSE, FTP_TRANSFER_TYPE_BINARY, command.c_str(), 0, nullptr))
        return true;
    const long long stored = ReplySize(LastResponse(inet));
    if (stored < 0)
        return true;
    // A server may store the text's line feeds as carriage return and line feed.
    long long lineFeeds = 0;
    for (char c : text)
        lineFeeds += c == '\n';
    return stored == static_cast<long long>(text.size()) ||
           stored == static_cast<long long>(text.size()) + lineFeeds;
}
