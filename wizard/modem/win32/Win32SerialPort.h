#pragma once
#include "ModemPorts.h"

#include <windows.h>

// A COM port through the Windows communications API, opened by name or
// taken over from the telephony layer. Reads return at once with what has
// arrived; the waiting is done by the device's pauses.
class Win32SerialPort : public BytePort {
public:
    ~Win32SerialPort() override { Close(); }
    // "COM1", "COM1:" or "\\.\COM12".
    bool Open(const std::string& name) override;
    // Takes a handle the line handed over; the port closes it.
    bool Adopt(HANDLE handle);
    // Forgets the handle without closing it (its owner closes it).
    void Release() { handle_ = INVALID_HANDLE_VALUE; }
    void Close() override;
    bool IsOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
    long Write(const std::uint8_t* data, long length) override;
    long Waiting() override;
    long Read(std::uint8_t* buffer, long size) override;
    void ClearErrors() override;
    bool SetRate(long bitsPerSecond) override;
    std::string Describe() override;
    Prepared Prepare() override;
    std::string ErrorText() override;
    void ShowErrorBox() override;
    HANDLE Handle() const { return handle_; }
    DWORD LastError() const { return lastError_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD lastError_ = 0;
};
