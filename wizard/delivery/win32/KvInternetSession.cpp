#include "KvInternetSession.h"

#include "DeliveryTexts.h"
#include "Displayer.h"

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
    if (handle_) {
        inet_.SetStatusCallback(handle_, nullptr);
        inet_.CloseHandle(handle_);
        handle_ = nullptr;
    }
}

void KvInternetSession::EnableStatusCallback()
{
    if (handle_)
        inet_.SetStatusCallback(handle_, StatusCallback);
}

void CALLBACK KvInternetSession::StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info,
                                                DWORD infoLength)
{
    // The context of every request this session makes is the session.
    if (auto* self = reinterpret_cast<KvInternetSession*>(context))
        self->OnStatusCallback(context, status, info, infoLength);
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
