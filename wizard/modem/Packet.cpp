/*
 * Builds, measures and checks protocol frames in one growing byte buffer. To send, Start writes
 * the header, Append adds data and Finish seals the frame with its checksum and length. To
 * receive, Reserve lends space and Grow counts what was filled in, after which Validate judges the
 * whole. The used length is kept apart from the buffer's size, which may be larger.
 */
#include "Packet.h"

#include <cstring>

void Packet::Reset()
{
    // The buffer and the sequence number survive, so storage is reused and numbering continues.
    length_ = 0;
    readPos_ = 0;
    sealed_ = 0;
    highest_ = -1;
}

void Packet::Start(char type)
{
    Reset();
    // Sequence numbers run from 1 to 100: 99 is followed by 100, and 100 by 1.
    seq_ = static_cast<std::uint16_t>(seq_ >= 100 ? 1 : seq_ + 1);
    const std::uint8_t header[8] = {0x01, 0x00, 0, 0, 0, 0, static_cast<std::uint8_t>(seq_ & 0xFF),
                                    static_cast<std::uint8_t>(type)};
    Append(header, sizeof header);
}

void Packet::Append(const void* bytes, long count)
{
    if (count <= 0)
        return;
    if (bytes_.size() < static_cast<std::size_t>(length_ + count))
        bytes_.resize(length_ + count);
    std::memcpy(bytes_.data() + length_, bytes, count);
    length_ += count;
    highest_ = length_ - 1;
}

long Packet::PayloadLength() const
{
    if (length_ < 7)
        return 0;
    // Counts from offset 6, so the sequence and type bytes are included; a sealed frame also
    // leaves out its two checksum bytes.
    return sealed_ ? length_ - 8 : length_ - 6;
}

std::uint16_t Packet::Checksum() const
{
    std::uint32_t sum = 0;
    const long n = PayloadLength();
    for (long i = 0; i < n && 6 + i < length_; ++i)
        sum += bytes_[6 + i];
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

void Packet::Finish()
{
    // The sum must be taken before its own bytes are appended.
    std::uint16_t sum = Checksum();
    AppendByte(static_cast<std::uint8_t>(sum >> 8));
    AppendByte(static_cast<std::uint8_t>(sum & 0xFF));
    sealed_ = 1;
    // With five data bytes the frame is 8 + 5 + 2 = 15 long and the field holds 7: sequence, type
    // and data. It is stored high byte first.
    std::uint32_t l = static_cast<std::uint32_t>(length_ - 8);
    bytes_[2] = static_cast<std::uint8_t>(l >> 24);
    bytes_[3] = static_cast<std::uint8_t>(l >> 16);
    bytes_[4] = static_cast<std::uint8_t>(l >> 8);
    bytes_[5] = static_cast<std::uint8_t>(l);
}

std::uint32_t Packet::LengthField() const
{
    if (length_ < 6)
        return 0;
    return static_cast<std::uint32_t>(bytes_[2]) << 24 | static_cast<std::uint32_t>(bytes_[3]) << 16 |
           static_cast<std::uint32_t>(bytes_[4]) << 8 | bytes_[5];
}

std::uint16_t Packet::StoredChecksum() const
{
    if (length_ < 2)
        return 0;
    return static_cast<std::uint16_t>(bytes_[length_ - 2] << 8 | bytes_[length_ - 1]);
}

bool Packet::Validate(bool requireData) const
{
    if (length_ < 8)
        return false;
    if (requireData && bytes_[7] != 'D')
        return false;
    // Adding in 64 bits keeps a huge length field from wrapping round to a small, matching value.
    if (static_cast<std::uint64_t>(LengthField()) + 8 != static_cast<std::uint64_t>(length_))
        return false;
    // Judged as a sealed frame, whatever state it is in.
    std::uint32_t sum = 0;
    for (long i = 6; i < length_ - 2; ++i)
        sum += bytes_[i];
    return static_cast<std::uint16_t>(sum & 0xFFFF) == StoredChecksum();
}

std::uint8_t* Packet::Reserve(long count)
{
    if (count < 0)
        count = 0;
    if (bytes_.size() < static_cast<std::size_t>(length_ + count))
        bytes_.resize(length_ + count);
    // The pointer holds only until the buffer next grows; the frame's length is unchanged so far.
    return bytes_.data() + length_;
}

void Packet::Grow(long count)
{
    // A count beyond the reserved space is ignored, so the length cannot pass the buffer's end
    // here.
    if (count <= 0 || bytes_.size() < static_cast<std::size_t>(length_ + count))
        return;
    length_ += count;
    highest_ = length_ - 1;
}
