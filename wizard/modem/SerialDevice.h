#pragma once
#include "CommDevice.h"

// The device on a serial port. The port itself (a COM port, or a line in
// the tests) is given; the device owns the algorithms around it.
class SerialDevice : public CommDevice {
public:
    SerialDevice(ModemClock& clock, BytePort& port, const std::string& name);
    ~SerialDevice() override;

    long Open() override;
    void Close() override;
    long SendPtr(const void* data, long length) override;
    long Read(void* buffer, long size, long* count) override;
    long BytesWaiting() override;
    long Reset() override;
    bool IsOpen() const override { return port_->IsOpen(); }

    void ShowCommStatus(ModemSink* sink);
    // Sets the time-outs of an open port; 0, or -1 (reported) when there is
    // no port or it refuses.
    virtual long Configure();
    // Rate index into 1200, 2400, 4800, 9600, 19200, 38400.
    long SetBaud(int index);
    static long RateOf(int index);

protected:
    BytePort& Port() const { return *port_; }

private:
    void ReportError();
    BytePort* port_;
};
