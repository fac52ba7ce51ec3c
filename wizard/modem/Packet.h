#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One frame of the packet protocol while it is built or after it arrived:
// 0x01 0x00, a 32-bit length, sequence number, type, payload, checksum.
class Packet {
public:
    explicit Packet(char type = 'D') { Start(type); }
    virtual ~Packet() = default;

    void Reset();
    void Start(char type = 'D');
    void Append(const void* bytes, long count);
    void AppendByte(std::uint8_t byte) { Append(&byte, 1); }
    long PayloadLength() const;
    std::uint16_t Checksum() const;
    void Finish();
    std::uint32_t LengthField() const;
    std::uint16_t StoredChecksum() const;
    // A whole frame: header, L + 8 == Length(), checksum right, and type 'D'
    // when requireData is set.
    bool Validate(bool requireData) const;
    char Type() const { return length_ >= 8 ? static_cast<char>(bytes_[7]) : '\0'; }
    // The cursor of NextCommand; Reset puts it back to 0.
    long Cursor() const { return readPos_; }
    void SetCursor(long cursor) { readPos_ = cursor; }
    // Makes room for count more bytes; the caller fills them and then calls
    // Grow(count) with what it actually wrote.
    std::uint8_t* Reserve(long count);
    void Grow(long count);
    void Seal() { sealed_ = 1; }

    const std::uint8_t* Bytes() const { return bytes_.data(); }
    long Length() const { return length_; }
    bool Sealed() const { return sealed_ != 0; }
    void SetLength(long length) { length_ = length; }
    std::uint16_t Sequence() const { return seq_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint16_t seq_ = 0;
    std::uint8_t sealed_ = 0;
    long length_ = 0;
    long readPos_ = 0;
    long highest_ = -1;
};
