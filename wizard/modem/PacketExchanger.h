#pragma once
#include <cstdint>

class CommDevice;
class Packet;

// The packet conversation over a device: the start handshake, sending with
// acknowledgement and resend, receiving with acknowledgement, duplicate
// suppression and bounded recovery. A failure that ends the conversation
// throws the integer -1.
class PacketExchanger {
public:
    // role 0 calls (waits for the host's start 'N'); nonzero answers.
    PacketExchanger(int role, CommDevice* device);
    virtual ~PacketExchanger() = default;

    virtual void Start();
    virtual char SendPacket(const Packet& packet);
    // expectedLength: the L the frame must carry, 0 for any.
    virtual void ReceivePacket(Packet& packet, bool validate, bool requireData, std::uint16_t expectedLength);
    virtual void SendAck();
    virtual void SendNak();
    virtual char WaitForAck();
    virtual int SetRetries(int count);
    virtual bool IsDuplicate(const Packet& packet);

    // The largest L accepted from the line; a frame that claims more is
    // answered as malformed instead of being read.
    static constexpr std::uint32_t kMaxLength = 1u << 20;

private:
    void SendControl(char type);

    std::uint8_t role_;
    CommDevice* device_;
    std::uint16_t lastChecksum_ = 0;
    std::uint32_t lastLength_ = 0;
    int retries_ = 100;
};
