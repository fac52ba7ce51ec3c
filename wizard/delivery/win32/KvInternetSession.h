#pragma once
#include "WinInet.h"

class Displayer;

// One WinINet session without a proxy. It can show WinINet's progress on a
// displayer when its status callback is turned on (the upload leaves it off).
class KvInternetSession {
public:
    // Null Handle() when the session could not be created.
    KvInternetSession(const WinInet& inet, const char* agent, DWORD_PTR context, DWORD accessType,
                      const char* proxy, const char* bypass, DWORD flags);
    ~KvInternetSession();
    KvInternetSession(const KvInternetSession&) = delete;
    KvInternetSession& operator=(const KvInternetSession&) = delete;

    HINTERNET Handle() const { return handle_; }
    void Close();
    void SetDisplayer(Displayer* displayer) { displayer_ = displayer; }
    void EnableStatusCallback();
    DWORD LastStatus() const { return lastStatus_; }

    virtual void OnStatusCallback(DWORD_PTR context, DWORD status, LPVOID info, DWORD infoLength);

private:
    static void CALLBACK StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID info,
                                        DWORD infoLength);

    const WinInet& inet_;
    HINTERNET handle_ = nullptr;
    Displayer* displayer_ = nullptr;
    DWORD lastStatus_ = 0;
};
