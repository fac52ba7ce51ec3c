#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What the modem path needs of the system, as small interfaces it owns. The
// Win32 layer implements each once; tests give in-memory ones.

// Result codes of every read, wait and send of the modem path.
enum : long {
    kCommOk = 0,
    kCommError = -1,
    kCommTimeout = -999,
    kCommAborted = -9999,
};

// The process clock, and a wait on it that does not pump window messages.
class ModemClock {
public:
    virtual ~ModemClock() = default;
    virtual unsigned long Milliseconds() = 0;
    virtual void Wait(unsigned long ms) = 0;
};

// A sink for progress or trace text (the status line, the trace, the dump).
class ModemSink {
public:
    virtual ~ModemSink() = default;
    // newline adds a carriage return and line feed after the text.
    virtual void Write(const char* text, std::size_t length, bool newline) = 0;
    void Write(const std::string& text, bool newline) { Write(text.data(), text.size(), newline); }
};

// Keeps the user interface alive during a wait; true when the user asked to
// cancel.
class ModemIdle {
public:
    virtual ~ModemIdle() = default;
    virtual bool KeepAlive() = 0;
};

// Lines of the program's string resources (line numbers from 1).
class StringSource {
public:
    virtual ~StringSource() = default;
    virtual std::string Line(int stringId, int line) = 0;
};

// A serial byte stream: a COM port, or an in-memory line in the tests.
// Reads never block: they return what has arrived.
class BytePort {
public:
    virtual ~BytePort() = default;
    // name: empty means the first port.
    virtual bool Open(const std::string& name) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Bytes written, or -1.
    virtual long Write(const std::uint8_t* data, long length) = 0;
    // Received bytes not yet read; clears the port's error state. A port that
    // has gone reports -1 and counts as closed from then on.
    virtual long Waiting() = 0;
    // Bytes read (at most size), or -1.
    virtual long Read(std::uint8_t* buffer, long size) = 0;
    virtual void ClearErrors() = 0;
    // Sets the line rate in bit/s; false when the port refuses it.
    virtual bool SetRate(long bitsPerSecond) = 0;
    // The port's state for diagnostics, one text per line.
    virtual std::string Describe() = 0;
    // Sets the read and write time-outs of an open port.
    enum Prepared { kPrepared, kNoLineSettings, kTimeoutsRefused };
    virtual Prepared Prepare() { return kPrepared; }
    // The system's text for the last failure, and the error box showing it.
    virtual std::string ErrorText() { return std::string(); }
    virtual void ShowErrorBox() {}
};
