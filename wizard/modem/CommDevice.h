#pragma once
#include "ModemPorts.h"
#include "Timer.h"

#include <cstdarg>
#include <string>

class Dumper;

// The byte stream of the modem path: send, read what has arrived, wait for
// a text, throw away what is pending, send a line of a string resource.
// Every wait is bounded, keeps the user interface alive through the idle
// callback and ends with one of the result codes of ModemPorts.h.
class CommDevice {
public:
    CommDevice(ModemClock& clock, const std::string& name);
    virtual ~CommDevice() = default;
    CommDevice(const CommDevice&) = delete;
    CommDevice& operator=(const CommDevice&) = delete;

    virtual void SetName(const std::string& name);
    virtual long Open() = 0;
    virtual void Close() = 0;
    virtual long Send(const void* data, long length) { return SendPtr(data, length); }
    virtual long SendPtr(const void* data, long length) = 0;
    // Reads at most size bytes of what has arrived into buffer; count gets
    // how many. 0, or -1 after a read error.
    virtual long Read(void* buffer, long size, long* count) = 0;
    virtual long ReadStream(void* buffer, long length, int idleLimit);
    virtual long ComInMin(void* buffer, long minimum, int tries);
    virtual long ReadSome(void* buffer, long size, int tries);
    // timeout in hundredths of a second; flushPause in hundredths, 0 = none.
    virtual long WaitForString(const char* text, long timeout, long flushPause);
    virtual long BytesWaiting() = 0;
    // pause and limit in hundredths; a limit of 0 is no limit.
    virtual long Flush(long pause, long limit);
    virtual long Reset() = 0;
    virtual bool IsOpen() const = 0;

    void ShowStatus(const std::string& text);
    void ShowStatusVerbose(const std::string& text);
    void Log(const std::string& text);
    void Logf(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    void SetStatusDisplayer(ModemSink* sink) { statusDisplayer_ = sink; }
    void SetLogDisplayer(ModemSink* sink) { logDisplayer_ = sink; }
    void SetDumper(Dumper* dumper) { dumper_ = dumper; }
    Dumper* GetDumper() const { return dumper_; }
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    void SetIdle(ModemIdle* idle) { idle_ = idle; }
    void SetStrings(StringSource* strings, const char* scrambleKey);
    StringSource* Strings() const { return strings_; }
    void RestartTimer() { timer_.Restart(); }
    long ElapsedSeconds() const { return timer_.Seconds(); }

    // Sends line `line` of string resource stringId, unscrambled first when
    // scrambled is set, with append added when it is not 0. An empty line
    // sends nothing. A scrambled line never reaches the trace or the dump.
    long SendIndirectString(int stringId, int line, char append, bool scrambled);

    void SetNumber(const std::string& number) { number_ = number.substr(0, 255); }
    const std::string& Number() const { return number_; }
    const std::string& Name() const { return name_; }
    const std::string& GetLastMessage() const { return lastMessage_; }
    void SetLastMessage(const std::string& text) { lastMessage_ = text; }

    void CloseDevice();
    bool Aborted() const { return aborted_; }
    void SetAborted() { aborted_ = true; }
    void ClearAborted() { aborted_ = false; }
    bool Verbose() const { return verbose_; }
    ModemSink* StatusDisplayer() const { return statusDisplayer_; }
    ModemSink* LogDisplayer() const { return logDisplayer_; }

    // Waits tenths of a second without keeping the user interface alive.
    void Pause(long tenths);
    ModemClock& Clock() const { return *clock_; }

protected:
    // One turn of the user interface; a cancel makes the device aborted.
    void YieldToUI();
    Dumper* DumperSink() const { return dumper_; }
    // Set while a scrambled line is being sent, so the dump shows no bytes.
    bool SendingSecret() const { return sendingSecret_; }

private:
    ModemClock* clock_;
    std::string name_;
    bool aborted_ = false;
    std::string number_;
    ModemSink* statusDisplayer_ = nullptr;
    ModemSink* logDisplayer_ = nullptr;
    Dumper* dumper_ = nullptr;
    ModemIdle* idle_ = nullptr;
    StringSource* strings_ = nullptr;
    std::string scrambleKey_;
    Timer timer_;
    bool verbose_ = false;
    bool sendingSecret_ = false;
    std::string lastMessage_;
};
