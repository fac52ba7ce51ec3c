/*
 * Walks the commands packed in a frame and turns each into a CommandRecord. NextCommand reads a
 * 4-byte tag, a 4-byte big-endian length and that many data bytes at the packet's cursor, then
 * moves the cursor on, so calling it until it returns false visits the list in order. The tag's
 * row in kCommands gives the command number and how many integers to decode. The text methods read
 * the same data on request.
 */
#include "CommandRecord.h"

#include "Packet.h"

#include <cstring>

namespace {
struct CommandRow {
    const char* tag;
    int integers;
};
// A row's index is its command number (STCP is 8), so inserting or moving rows renumbers the
// commands.
const CommandRow kCommands[] = {
    {"SETF", 0}, {"SETP", 0}, {"HIDF", 0}, {"SHWA", 1}, {"SHOF", 0}, {"ADED", 5}, {"ADHP", 5}, {"ADCT", 6},
    {"STCP", 1}, {"NSCR", 0}, {"PSCR", 0}, {"ADJF", 4}, {"GOTO", 1}, {"TXTL", 5}, {"TXTC", 5}, {"TXTR", 5},
    {"FNTN", 0}, {"FNTS", 0}, {"FNTY", 0}, {"PAGE", 0}, {"SETB", 0}, {"TCMD", 0},
};
const int kCommandCount = sizeof kCommands / sizeof kCommands[0];

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    // The bytes are widened before shifting, so a high first byte does not overflow a signed int.
    // 00 00 01 02 gives 258.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
}  // namespace

// Compares exactly four bytes, so tag4 needs no terminator.
int CommandNumberOfTag(const char* tag4)
{
    for (int i = 0; i < kCommandCount; ++i)
        if (std::memcmp(kCommands[i].tag, tag4, 4) == 0)
            return i;
    return kCmdUnknown;
}

int CommandIntegerCount(int number)
{
    return number >= 0 && number < kCommandCount ? kCommands[number].integers : 0;
}

int CommandNumber(const CommandRecord& record)
{
    return CommandNumberOfTag(record.tag);
}

bool NextCommand(Packet& packet, CommandRecord& record)
{
    long cursor = packet.Cursor();
    // Commands begin at offset 8, so a cursor still before that is moved there.
    if (cursor < 8)
        cursor = 8;
    const long end = packet.Length() - 2;  // where the checksum begins
    if (cursor + 8 > end)
        return false;
    const std::uint8_t* at = packet.Bytes() + cursor;
    const std::uint32_t c = BigEndian32(at + 4);
    // The test above keeps the difference from going negative, and comparing unsigned catches huge
    // lengths before any cast. In a 40-byte packet with the cursor at 8, end is 38 and at most 22
    // data bytes fit.
    if (c > static_cast<std::uint32_t>(end - cursor - 8)) {
        // A record that claims more than the frame holds ends the list.
        packet.SetCursor(end);
        return false;
    }
    std::memcpy(record.tag, at, 4);
    record.dataLength = c;
    record.data.assign(at + 8, at + 8 + c);
    record.integers.clear();
    const int wanted = CommandIntegerCount(CommandNumber(record));
    // Integers start after the first four data bytes. ADED wants five, but 14 data bytes hold only
    // two, so callers must check the size of integers before indexing.
    for (int i = 0; i < wanted && 4 + 4 * i + 4 <= static_cast<long>(c); ++i)
        record.integers.push_back(static_cast<std::int32_t>(BigEndian32(at + 12 + 4 * i)));
    packet.SetCursor(cursor + 8 + static_cast<long>(c));
    return true;
}

std::string CommandRecord::FieldTag() const
{
    if (data.size() < 4)
        return std::string();
    return std::string(reinterpret_cast<const char*>(data.data()), 4);
}

std::string CommandRecord::CountedText() const
{
    if (data.size() < 5)
        return std::string();
    // The fifth byte counts the text after it. A count of 10 in 9 data bytes is cut to the 4 that
    // are there.
    std::size_t n = data[4];
    if (n > data.size() - 5)
        n = data.size() - 5;
    return std::string(reinterpret_cast<const char*>(data.data()) + 5, n);
}

std::string CommandRecord::ZeroText() const
{
    if (data.size() < 5)
        return std::string();
    const char* text = reinterpret_cast<const char*>(data.data()) + 4;
    const std::size_t limit = data.size() - 4;
    // The search stays inside the data; without a zero the text runs to its end.
    const void* zero = std::memchr(text, 0, limit);
    return std::string(text, zero ? static_cast<const char*>(zero) - text : limit);
}
