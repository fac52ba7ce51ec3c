// What the host sends the wizard: the bytes on the line as the calling side
// reads them (start signal, acknowledgements, the answer frame), and the
// command and field records of a received frame.
#include "CommandRecord.h"
#include "FieldCodec.h"
#include "FieldList.h"
#include "Packet.h"
#include "PacketExchanger.h"
#include "SerialDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Simulated time that moves only when someone waits, so timeouts pass at once and a given input
// runs the same way each time.
class FuzzClock : public ModemClock {
public:
    unsigned long now = 0;
    unsigned long Milliseconds() override { return now; }
    void Wait(unsigned long ms) override { now += ms; }
};

// The input arrives in bursts, one burst every 50 ms.
class FuzzPort : public BytePort {
public:
    FuzzPort(FuzzClock& clock, const std::uint8_t* data, std::size_t size) : clock_(clock), data_(data), size_(size) {}
    bool Open(const std::string&) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    // Claims that everything was sent and drops it, so the input does not depend on what is
    // written.
    long Write(const std::uint8_t*, long length) override { return length; }
    long Waiting() override
    {
        // The first 16 bytes are due at time 0. At 120 ms, 120 / 50 + 1 gives 3 bursts, or 48
        // bytes, cut to the input's size; bytes already read are then taken off.
        const std::size_t due = (clock_.now / 50 + 1) * 16;
        const std::size_t available = due < size_ ? due : size_;
        return static_cast<long>(available - pos_);
    }
    long Read(std::uint8_t* buffer, long size) override
    {
        // Gives only what is due and does not wait, so the result may be 0. Time advances only
        // through the clock.
        long n = Waiting();
        if (n > size)
            n = size;
        std::memcpy(buffer, data_ + pos_, n);
        pos_ += n;
        return n;
    }
    void ClearErrors() override {}
    bool SetRate(long) override { return true; }
    std::string Describe() override { return std::string(); }

private:
    FuzzClock& clock_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void ReadCommands(Packet& packet)
{
    CommandRecord record;
    // Starts from the beginning, wherever earlier use left the cursor.
    packet.SetCursor(0);
    while (NextCommand(packet, record)) {
        (void)CommandNumber(record);
        (void)record.FieldTag();
        (void)record.CountedText();
        (void)record.ZeroText();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the path and is then dropped: a 7 gives mode 1, and the rest is the
    // data.
    const std::uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        // A frame as received, straight into the record readers.
        Packet packet;
        packet.Reset();
        packet.Append(data, static_cast<long>(size));
        packet.Seal();
        (void)packet.Validate(true);
        // Runs whatever Validate returned, so the record readers also meet frames that fail the
        // check.
        ReadCommands(packet);
        FieldList fields;
        ReadFields(packet, nullptr, &fields, 1);
        return 0;
    }
    // Declared before the port, which keeps a reference to it.
    FuzzClock clock;
    FuzzPort port(clock, data, size);
    SerialDevice device(clock, port, "COM1:");
    device.Open();
    PacketExchanger exchanger(0, &device);
    // An int thrown by the exchange is an accepted ending; an exception of another type escapes
    // and stops the fuzzer as a crash.
    try {
        // Mode 1 starts the exchange and sends a packet first; mode 2 goes straight to receiving.
        if (mode == 1) {
            exchanger.Start();
            exchanger.SendPacket(Packet('D'));
        }
        Packet answer;
        exchanger.ReceivePacket(answer, true, false, 0);
        ReadCommands(answer);
    } catch (int) {
    }
    return 0;
}
