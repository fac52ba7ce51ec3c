#include "PacketExchanger.h"

#include "CommDevice.h"
#include "Packet.h"

#include <string>

PacketExchanger::PacketExchanger(int role, CommDevice* device)
    : role_(static_cast<std::uint8_t>(role != 0)), device_(device)
{
}

int PacketExchanger::SetRetries(int count)
{
    const int previous = retries_;
    retries_ = count;
    return previous;
}

void PacketExchanger::SendControl(char type)
{
    Packet control(type);
    control.Finish();
    device_->Send(control.Bytes(), control.Length());
    device_->Log(type == 'Y' ? "Sent Ack" : "Sent Nak");
}

void PacketExchanger::SendAck()
{
    SendControl('Y');
}

void PacketExchanger::SendNak()
{
    SendControl('N');
}

void PacketExchanger::Start()
{
    if (!device_)
        return;
    device_->ClearAborted();
    if (role_) {
        device_->Pause(20);
        device_->Flush(10, 1000);
        SendNak();
        return;
    }
    // Three rounds, each with up to six header tries inside ReceivePacket. A round that throws is
    // used up quietly unless the device was aborted, which ends the handshake at once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Packet packet;
        try {
            ReceivePacket(packet, false, false, 2);
        } catch (int) {
            if (device_->Aborted())
                throw -1;
            continue;
        }
        device_->Log("Received potential start nak Packet");
        device_->Log(std::string(1, packet.Type() ? packet.Type() : '?'));
        if (packet.Validate(false)) {
            device_->Log("Packet is valid ");
            if (packet.Type() == 'N')
                return;
        }
    }
    throw -1;
}

char PacketExchanger::SendPacket(const Packet& packet)
{
    if (!device_)
        return 'Y';
    device_->Logf("Sending %ld byte packet", packet.Length());
    device_->Flush(10, 0);
    device_->Send(packet.Bytes(), packet.Length());
    // Five resends at most; the answer to the last one is not waited for.
    for (int resends = 0; !device_->Aborted();) {
        const char answer = WaitForAck();
        if (answer != 'N')
            return answer;
        if (device_->Aborted())
            break;
        device_->Logf("Sending %ld byte packet", packet.Length());
        device_->Flush(10, 0);
        device_->Send(packet.Bytes(), packet.Length());
        if (++resends == 5)
            break;
    }
    throw -1;
}

char PacketExchanger::WaitForAck()
{
    Packet answer;
    ReceivePacket(answer, false, false, 0);
    // A damaged answer counts as 'N', so the packet goes out again; the receiver's duplicate check
    // absorbs the extra copy.
    return answer.Validate(false) && answer.Type() == 'Y' ? 'Y' : 'N';
}

void PacketExchanger::ReceivePacket(Packet& packet, bool validate, bool requireData, std::uint16_t expectedLength)
{
    if (!device_)
        return;
    // Bad heads, invalid packets and duplicates share this counter, so the sixth failure of any
    // mix throws.
    for (int errors = 0;; ++errors) {
        packet.Reset();
        std::uint8_t head[6] = {0, 0, 0, 0, 0, 0};
        const long got = device_->ComInMin(head, 6, 100);
        bool judged = false;
        if (got < 6 || head[0] != 0x01 || head[1] != 0x00) {
            if (device_->Aborted())
                throw -1;
            device_->Pause(10);
            device_->Flush(50, 1000);
            device_->Logf("In ReceivePacket only got %ld", got < 0 ? 0L : got);
            if (validate)
                SendNak();
        } else {
            device_->Log("Got the 6 ");
            // The length is big-endian: 00 00 01 2C is 300, and two more bytes follow the body, so
            // 302 are still needed.
            const std::uint32_t length = static_cast<std::uint32_t>(head[2]) << 24 |
                                         static_cast<std::uint32_t>(head[3]) << 16 |
                                         static_cast<std::uint32_t>(head[4]) << 8 | head[5];
            long need = length <= kMaxLength ? static_cast<long>(length) + 2 : 0;
            device_->Logf("Need %ld more", need);
            if ((expectedLength != 0 && length != expectedLength) || length > kMaxLength) {
                device_->Pause(5);
                device_->Flush(10, 1000);
                device_->Log("Packet len mismatch");
                need = 0;
            }
            // After a length mismatch the packet holds just its head. With validate off the caller
            // receives it like that and must judge it.
            packet.Append(head, 6);
            long read = 0;
            if (need > 0) {
                read = device_->ComInMin(packet.Reserve(need), need, 40);
                if (read != need)
                    device_->Log("Wrong Number Read");
            }
            if (device_->Aborted())
                throw -1;
            device_->Log("Got them");
            // Only what actually arrived is judged.
            packet.Grow(read > 0 ? read : 0);
            packet.Seal();
            if (!validate)
                return;
            if (packet.Validate(requireData)) {
                // Acknowledged before the duplicate check: a repeated packet suggests that the
                // sender missed the first answer, and without another it would keep resending.
                SendAck();
                if (!IsDuplicate(packet))
                    return;
                device_->Log("PacketExchanger - Dup Packet Received");
                if (errors >= 5)
                    throw -1;
                judged = true;
            } else {
                device_->Log("Invalid Packet");
                device_->Pause(1);
                device_->Flush(2, 0);
                SendNak();
            }
        }
        if (judged)
            continue;
        if (errors >= 5 || device_->Aborted())
            throw -1;
    }
}

// Not a pure test: a packet that differs from the last one is recorded as the new last one, so
// call it once per validated packet.
bool PacketExchanger::IsDuplicate(const Packet& packet)
{
    if (packet.LengthField() == lastLength_ && packet.StoredChecksum() == lastChecksum_)
        return true;
    lastLength_ = packet.LengthField();
    lastChecksum_ = packet.StoredChecksum();
    return false;
}
