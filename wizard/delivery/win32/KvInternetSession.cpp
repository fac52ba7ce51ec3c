#include "KvInternetSession.h"

#include "DeliveryTexts.h"
#include "Displayer.h"

namespace {
// The requests of a session carry their callers' contexts (the upload's is
// 1), not the session: WinINet reports to the one session that asked.
KvInternetSession* gReporting = nullptr;
}  // namespace

KvInternetSession::KvInternetSession(const WinInet& inet, const char* agent, DWORD_PTR, DWORD accessType,
                                     const char* proxy, const char* bypass, DWORD flags)
    : inet_(inet)
{
    handle_ = inet_.Open(agent, accessType, proxy, bypass, flags);
}

KvInternetSession::~KvInternetSession()
{
    Close();
}

void KvInternetSession::Close()
{
    if (gReporting == this)
        gReporting = nullptr;
    if (handle_) {
        inet_.SetStatusCallback(handle_, nullptr);
        inet_.CloseHandle(handle_);
        handle_ = nullptr;
    }
}

void KvInternetSession::EnableStatusCallback()
{
    if (handle_ && inet_.SetStatusCallback(handle_, StatusCallback) != INTERNET_INVALID_STATUS_CALLBACK)
        gReporting = this;
}

void CALLBACK KvInternetSession::StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info,
                                                DWORD infoLength)
{
    if (gReporting)
        gReporting->OnStatusCallback(context, status, info, infoLength);
}

void KvInternetSession::OnStatusCallback(DWORD_PTR, DWORD status, LPVOID, DWORD)
{
    const std::string text = SessionStatusText(status);
    if (text.empty())
        return;
    if (displayer_)
        displayer_->DisplayText(text.c_str(), true);
    lastStatus_ = status;
}
