#pragma once
#include "LineFunctions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TextTable;

// The telephony line of one modem call: initialisation, the line, the data
// call and its states, hang-up and shut-down. Every state change becomes a
// short message for the device. Uses the system's telephony when it
// reports a line device, else the built-in line provider.
class ComLineMgr {
public:
    static constexpr int kLineLost = 68;
    // text for a message; code kLineLost (text empty) when the line is gone.
    using DeviceCallback = std::function<void(int code, const std::string& text)>;

    explicit ComLineMgr(TextTable* texts = nullptr);
    virtual ~ComLineMgr();
    ComLineMgr(const ComLineMgr&) = delete;
    ComLineMgr& operator=(const ComLineMgr&) = delete;

    // 1 connected, 0 not.
    virtual int MakeCall(const std::string& number);
    // 1 when the line is open; error gets the telephony error code.
    virtual int OpenLine(long* error);

    void Hangup();
    void Close();
    std::string Translate(const std::string& number);
    int WaitForConnect();
    std::string ErrorText(long code);

    void SetDeviceCallback(DeviceCallback callback) { deviceCallback_ = std::move(callback); }
    void SetCancelFlag(const volatile std::int32_t* flag) { cancelFlag_ = flag; }
    void SetTraceFlag(int flag) { traceFlag_ = flag; }
    // The serial handle of the connected call; the taker closes it.
    HANDLE TakeCommHandle();
    HANDLE CommHandle() const { return commHandle_; }
    bool UsesBuiltInLine() const { return table_ == &BuiltInLineFunctions(); }

    static constexpr DWORD kConnectWaitMs = 50000;

private:
    static void CALLBACK LineCallback(DWORD device, DWORD message, DWORD_PTR instance, DWORD_PTR p1, DWORD_PTR p2,
                                      DWORD_PTR p3);
    void OnEvent(DWORD device, DWORD message, DWORD_PTR p1, DWORD_PTR p2, DWORD_PTR p3);
    void OnCallState(DWORD state, DWORD reason, DWORD privilege);
    void Report(const std::string& text);
    void ReportLineLost();
    void Trace(const std::string& text);
    std::string Message(int index, const char* fallback);
    void CloseCommHandle();

    const LineFunctions* table_ = nullptr;
    HLINEAPP lineApp_ = 0;
    HLINE line_ = 0;
    HCALL call_ = 0;
    std::vector<unsigned char> callParams_;
    std::vector<unsigned char> callStatus_;
    HANDLE commHandle_ = nullptr;
    DWORD lastState_ = 0;
    LONG replyResult_ = 0;
    bool stateSeen_ = false, connected_ = false, replyReceived_ = false, hangupBusy_ = false, failed_ = false;
    const volatile std::int32_t* cancelFlag_ = nullptr;
    int traceFlag_ = 0;
    DWORD version_ = 0;
    TextTable* texts_;
    DeviceCallback deviceCallback_;
};
