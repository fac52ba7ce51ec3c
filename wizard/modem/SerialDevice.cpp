#include "SerialDevice.h"

#include "Dumper.h"

SerialDevice::SerialDevice(ModemClock& clock, BytePort& port, const std::string& name)
    : CommDevice(clock, name), port_(&port)
{
}

SerialDevice::~SerialDevice()
{
    if (IsOpen())
        CloseDevice();
}

long SerialDevice::Open()
{
    // A port that does not open is reported by Configure.
    port_->Open(Name().empty() ? "COM1:" : Name());
    return Configure();
}

void SerialDevice::ReportError()
{
    if (Verbose() && StatusDisplayer())
        StatusDisplayer()->Write(port_->ErrorText(), true);
    else
        port_->ShowErrorBox();
}

long SerialDevice::Configure()
{
    if (!port_->IsOpen()) {
        ReportError();
        return kCommError;
    }
    if (Verbose() && StatusDisplayer())
        ShowCommStatus(StatusDisplayer());
    switch (port_->Prepare()) {
    case BytePort::kPrepared:
        return kCommOk;
    case BytePort::kNoLineSettings:
        Close();
        ReportError();
        return kCommError;
    case BytePort::kTimeoutsRefused:
        if (Verbose() && StatusDisplayer())
            StatusDisplayer()->Write(port_->ErrorText(), true);
        return kCommError;
    }
    return kCommError;
}

void SerialDevice::Close()
{
    if (port_->IsOpen()) {
        port_->Close();
        ClearAborted();
    }
}

long SerialDevice::SendPtr(const void* data, long length)
{
    long result = kCommOk;
    if (!port_->IsOpen()) {
        Log("About to SendPtr bad handle");
    } else {
        Log("About to SendPtr");
        const long written = port_->Write(static_cast<const std::uint8_t*>(data), length);
        if (!port_->IsOpen())
            Log("Bad Handle @ SerialDevice::SendPtr");
        if (written < 0) {
            result = kCommError;
        } else if (DumperSink()) {
            DumperSink()->Dump("Sent", data, length, ElapsedSeconds(), SendingSecret());
        }
    }
    YieldToUI();
    return Aborted() ? kCommAborted : result;
}

long SerialDevice::Read(void* buffer, long size, long* count)
{
    *count = 0;
    const long waiting = BytesWaiting();
    if (waiting > 0 && size > 0 && port_->IsOpen()) {
        // Asks for no more than has arrived: with 30 bytes waiting and room for 6 it reads 6. An
        // empty line is not an error; it returns kCommOk with a count of 0.
        const long n = waiting < size ? waiting : size;
        Logf("\nAbout to Read %ld   @ %ld", n, ElapsedSeconds());
        const long got = port_->Read(static_cast<std::uint8_t*>(buffer), n);
        if (got < 0) {
            SetAborted();
            return kCommError;
        }
        *count = got;
        if (DumperSink())
            DumperSink()->Dump("Rcvd", buffer, got, ElapsedSeconds());
        Logf("Finished Reading %ld   @ %ld", got, ElapsedSeconds());
        return kCommOk;
    }
    YieldToUI();
    return kCommOk;
}

long SerialDevice::BytesWaiting()
{
    if (!port_->IsOpen())
        return 0;
    const long waiting = port_->Waiting();
    // A failed query reads as nothing waiting, so callers need not handle negative counts.
    return waiting < 0 ? 0 : waiting;
}

long SerialDevice::Reset()
{
    if (port_->IsOpen())
        port_->ClearErrors();
    ClearAborted();
    return kCommOk;
}

void SerialDevice::ShowCommStatus(ModemSink* sink)
{
    if (!sink || !port_->IsOpen())
        return;
    std::string text = port_->Describe();
    std::size_t start = 0;
    // Writes one sink line per text line. An empty line in the middle is kept, but a final newline
    // adds no extra line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        sink->Write(text.substr(start, end - start), true);
        start = end + 1;
    }
}

long SerialDevice::RateOf(int index)
{
    static const long rates[] = {1200, 2400, 4800, 9600, 19200, 38400};
    // An index outside 0 to 5 falls back to 2400.
    return index >= 0 && index < 6 ? rates[index] : 2400;
}

long SerialDevice::SetBaud(int index)
{
    if (!port_->IsOpen())
        return kCommOk;
    port_->SetRate(RateOf(index));
    Log("Set Baud to ");
    Log(std::to_string(index % 10));
    return kCommOk;
}
