#pragma once
#include "WinInet.h"

#include <string>

class Displayer;
class KvInternetSession;

// Uploads one registration text to an anonymous FTP drop: with the
// redirect flag, location is the address of the drop-location file that
// names the host and directory; without it, location is the host itself.
class StreamFTPToNet {
public:
    StreamFTPToNet(const std::string& location, const std::string& remoteName, Displayer* displayer,
                   bool redirect);

    // The drop's FTP port; the drop-location file cannot name one.
    void SetPort(unsigned short port) { port_ = port; }
    // True only when the whole text was stored on the FTP host.
    bool Send(const std::string& text);
    // Reads the drop-location file; false for an unreachable, failing,
    // empty, slash-less or over-long one.
    bool FetchDropLocation(HINTERNET session, const std::string& url, std::string* host, std::string* directory);

    const std::string& RemoteName() const { return remoteName_; }

private:
    void Show(int entry);
    bool Cancelled();
    bool Upload(const WinInet& inet, HINTERNET connection, const std::string& text);
    bool ConfirmStoredSize(const WinInet& inet, HINTERNET connection, const std::string& text);

    std::string location_;
    std::string remoteName_;
    Displayer* displayer_;
    bool redirect_;
    unsigned short port_ = 21;
};
