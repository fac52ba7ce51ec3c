#include "Win32SerialPort.h"

#include "MessageHelpers.h"
#include "SystemErrorText.h"

#include <cstdio>

bool Win32SerialPort::Open(const std::string& name)
{
    Close();
    std::string path = name.empty() ? "COM1" : name;
    if (!path.empty() && path.back() == ':')
        path.pop_back();
    if (path.compare(0, 4, "\\\\.\\") != 0)
        path = "\\\\.\\" + path;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        lastError_ = GetLastError();
        return false;
    }
    handle_ = h;
    // Time-outs the port refuses leave it usable as the system set it up.
    if (Prepare() == kNoLineSettings) {
        Close();
        return false;
    }
    return true;
}

bool Win32SerialPort::Adopt(HANDLE handle)
{
    Close();
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    handle_ = handle;
    return Prepare() != kNoLineSettings;
}

BytePort::Prepared Win32SerialPort::Prepare()
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(handle_, &dcb)) {
        lastError_ = GetLastError();
        return kNoLineSettings;
    }
    // A read returns at once with whatever has arrived; writes are paced by
    // the line: 15 ms a byte plus 100 ms.
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = MAXDWORD;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = 0;
    t.WriteTotalTimeoutMultiplier = 15;
    t.WriteTotalTimeoutConstant = 100;
    if (!SetCommTimeouts(handle_, &t)) {
        lastError_ = GetLastError();
        return kTimeoutsRefused;
    }
    return kPrepared;
}

std::string Win32SerialPort::ErrorText()
{
    std::string result = fw::SystemErrorText(lastError_);
    while (!result.empty() && (result.back() == '\r' || result.back() == '\n'))
        result.pop_back();
    return result;
}

void Win32SerialPort::ShowErrorBox()
{
    ::ShowErrorBox(lastError_ != 0 ? lastError_ : GetLastError());
}

void Win32SerialPort::Close()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

long Win32SerialPort::Write(const std::uint8_t* data, long length)
{
    if (!IsOpen())
        return -1;
    DWORD written = 0;
    if (!WriteFile(handle_, data, static_cast<DWORD>(length), &written, nullptr)) {
        lastError_ = GetLastError();
        return -1;
    }
    // A write that times out still succeeds in Windows, so this count can be less than length.
    return static_cast<long>(written);
}

long Win32SerialPort::Waiting()
{
    if (!IsOpen())
        return -1;
    DWORD errors = 0;
    COMSTAT stat{};
    if (!ClearCommError(handle_, &errors, &stat)) {
        lastError_ = GetLastError();
        // Only an invalid handle counts as a lost port; after other errors the answer is 0,
        // nothing waiting, and the caller can go on polling.
        if (lastError_ == ERROR_INVALID_HANDLE) {
            // The port is gone.
            handle_ = INVALID_HANDLE_VALUE;
            return -1;
        }
        return 0;
    }
    return static_cast<long>(stat.cbInQue);
}

long Win32SerialPort::Read(std::uint8_t* buffer, long size)
{
    if (!IsOpen())
        return -1;
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(size), &got, nullptr)) {
        lastError_ = GetLastError();
        return -1;
    }
    // 0 means that nothing has arrived yet, not an error.
    return static_cast<long>(got);
}

void Win32SerialPort::ClearErrors()
{
    DWORD errors = 0;
    if (IsOpen())
        ClearCommError(handle_, &errors, nullptr);
}

bool Win32SerialPort::SetRate(long bitsPerSecond)
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // The current settings are read first so that only the speed changes and parity and flow
    // control stay.
    if (!IsOpen() || !GetCommState(handle_, &dcb))
        return false;
    dcb.BaudRate = static_cast<DWORD>(bitsPerSecond);
    return SetCommState(handle_, &dcb) != 0;
}

std::string Win32SerialPort::Describe()
{
    if (!IsOpen())
        return std::string();
    char line[96];
    std::string text;
    DWORD status = 0;
    // A pseudo-terminal has no modem-status lines: shown as unknown (-1).
    const bool known = GetCommModemStatus(handle_, &status) != 0;
    auto bit = [&](DWORD mask) { return known ? ((status & mask) ? 1 : 0) : -1; };
    std::snprintf(line, sizeof line, "CTS %d  DSR %d   Ring %d   RcvLine %d\n", bit(MS_CTS_ON), bit(MS_DSR_ON),
                  bit(MS_RING_ON), bit(MS_RLSD_ON));
    text += line;
    DCB d{};
    d.DCBlength = sizeof d;
    // If the settings cannot be read, the text ends after the modem-status line.
    if (GetCommState(handle_, &d)) {
        std::snprintf(line, sizeof line, "Baud  %ld \n", static_cast<long>(d.BaudRate));
        text += line;
        std::snprintf(line, sizeof line, "Parity  %d   OutCTS %d   OutDSR %d  \n", d.fParity ? 1 : 0,
                      d.fOutxCtsFlow ? 1 : 0, d.fOutxDsrFlow ? 1 : 0);
        text += line;
        std::snprintf(line, sizeof line, "DTR ctrl %d   sensitivity %d\n", static_cast<int>(d.fDtrControl),
                      d.fDsrSensitivity ? 1 : 0);
        text += line;
        std::snprintf(line, sizeof line, "XOnOff Out %d  XonOff In %d   RTS %d", d.fOutX ? 1 : 0, d.fInX ? 1 : 0,
                      static_cast<int>(d.fRtsControl));
        text += line;
    }
    return text;
}
