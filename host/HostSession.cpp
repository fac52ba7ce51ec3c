/*
 * Holds the host's half of a packet conversation and builds the answer it sends. Run asks for data
 * with 'N', lets ReadFrame find and check each frame, acknowledges good ones with 'Y' and splits
 * them through Records. When the caller falls silent after its later packets, Run sends the answer
 * until a 'Y' comes back. ParseReplyCommands prepares that answer's payload beforehand from a
 * text. Waits and retries are counted, so apart from the silent fault a call ends even if the
 * caller stops responding.
 */
#include "HostSession.h"

#include "Packet.h"

#include <cstdlib>
#include <sstream>

namespace {
std::string Be32(std::uint32_t v)
{
    std::string s(4, '\0');
    s[0] = static_cast<char>(v >> 24);
    s[1] = static_cast<char>(v >> 16);
    s[2] = static_cast<char>(v >> 8);
    s[3] = static_cast<char>(v);
    return s;
}

std::string FrameOf(char type, const std::string& payload)
{
    Packet p(type);
    p.Append(payload.data(), static_cast<long>(payload.size()));
    p.Finish();
    return std::string(reinterpret_cast<const char*>(p.Bytes()), p.Length());
}

// Reads the big-endian length in bytes 2 to 5, so 00 00 01 2C gives 300; the frame must hold at
// least six bytes. The casts to unsigned char keep a byte such as 0x80 from being sign-extended
// into the higher ones.
std::uint32_t LengthOf(const std::string& frame)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(frame[2])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(frame[3])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(frame[4])) << 8 |
           static_cast<unsigned char>(frame[5]);
}

// Bounds how many bytes a damaged length field can make ReadFrame wait for.
const std::uint32_t kMaxFrameLength = 1u << 20;
}  // namespace

void HostSession::SendControl(char type)
{
    channel_.Write(FrameOf(type, std::string()));
}

// The length counts everything from byte 6 up to the two checksum bytes, hence the 8 added for
// start, length and checksum. The checksum is the 16-bit sum of those counted bytes, high byte
// first: for 01 4E it is 00 4F.
bool HostSession::Valid(const std::string& frame)
{
    if (frame.size() < 10 || frame[0] != 1 || frame[1] != 0)
        return false;
    if (LengthOf(frame) + 8ull != frame.size())
        return false;
    unsigned sum = 0;
    for (std::size_t i = 6; i + 2 < frame.size(); ++i)
        sum += static_cast<unsigned char>(frame[i]);
    const unsigned stored = static_cast<unsigned char>(frame[frame.size() - 2]) << 8 |
                            static_cast<unsigned char>(frame[frame.size() - 1]);
    return (sum & 0xFFFF) == stored;
}

// Quiet means that nothing at all arrived, while noise followed by silence is Bad; the "x" in
// frame records that noise was seen. After the first byte each further one has two seconds. A
// result of Frame guarantees at least ten bytes, so callers may look at the type in frame[7].
HostSession::Got HostSession::ReadFrame(long firstByteMs, std::string& frame)
{
    frame.clear();
    // Hunt for the frame start 0x01 0x00; anything before it is noise.
    int byte = channel_.ReadByte(firstByteMs);
    for (;;) {
        if (byte == -2)
            return Got::Gone;
        if (byte == -1)
            return frame.empty() ? Got::Quiet : Got::Bad;
        if (byte == 0x01) {
            const int next = channel_.ReadByte(2000);
            if (next == 0x00)
                break;
            frame = "x";
            // The byte after a false start may itself be the start, so it is examined again: 01 01
            // 00 is recognised at the second 01.
            byte = next;
            continue;
        }
        frame = "x";
        byte = channel_.ReadByte(2000);
    }
    frame.assign("\x01\x00", 2);
    while (frame.size() < 6) {
        const int b = channel_.ReadByte(2000);
        if (b < 0)
            return b == -2 ? Got::Gone : Got::Bad;
        frame += static_cast<char>(b);
    }
    const std::uint32_t length = LengthOf(frame);
    if (length < 2 || length > kMaxFrameLength)
        return Got::Bad;
    while (frame.size() < length + 8ull) {
        const int b = channel_.ReadByte(2000);
        if (b < 0)
            return b == -2 ? Got::Gone : Got::Bad;
        frame += static_cast<char>(b);
    }
    return Valid(frame) ? Got::Frame : Got::Bad;
}

// Expects a frame that passed Valid. Records start at byte 8, each with a four-byte tag, one
// skipped byte and text up to a zero byte. A three-letter text in the first record lies at 13 to
// 15, its zero at 16, and the next record starts at 17. A text without its zero is cut at the
// checksum.
std::vector<HostRecord> HostSession::Records(const std::string& frame)
{
    std::vector<HostRecord> records;
    const std::size_t end = frame.size() - 2;
    std::size_t pos = 8;
    while (pos + 4 <= end) {
        HostRecord r;
        r.tag = frame.substr(pos, 4);
        if (r.tag == "ZZZZ")
            break;
        std::size_t text = pos + 5;
        if (text > end)
            text = end;
        std::size_t zero = frame.find('\0', text);
        if (zero == std::string::npos || zero > end)
            zero = end;
        r.text = frame.substr(text, zero - text);
        records.push_back(r);
        pos = zero + 1;
    }
    return records;
}

HostCall HostSession::Run()
{
    HostCall call;
    // Input is read and thrown away until the hang-up, so the thread ends with the call.
    if (fault_ == HostFault::Silent) {
        while (channel_.ReadByte(60000) != -2) {
        }
        call.failure = "silent by request";
        return call;
    }
    // The caller sends nothing until it has our start signal.
    channel_.Sleep(2000);
    channel_.Drain(100, 10000);
    SendControl('N');

    std::string frame;
    int errors = 0;
    int fieldPackets = 0;
    for (;;) {
        // Until the caller's first packet the start signal is repeated: a
        // caller that flushes its line after CONNECT may have thrown the
        // first one away.
        const long wait = fieldPackets > 0 ? kNextPacketWaitMs : call.packets.empty() ? 3000 : 12000;
        const Got got = ReadFrame(wait, frame);
        if (got == Got::Gone) {
            call.failure = "line gone while receiving";
            return call;
        }
        if (got == Got::Quiet) {
            if (fieldPackets > 0)
                break;   // the caller waits for our answer
            if (++errors >= (call.packets.empty() ? 20 : 6)) {
                call.failure = "nothing received";
                return call;
            }
            SendControl('N');
            continue;
        }
        // The order of the tests matters: frame[7] may not exist after a bad read.
        if (got == Got::Bad || fault_ == HostFault::NakAll || frame[7] != 'D') {
            if (++errors >= 12) {
                call.failure = "too many bad frames";
                return call;
            }
            // Lets the rest of a damaged frame pass, so that it is not taken for the start of the
            // repeated one.
            channel_.Drain(100, 2000);
            SendControl('N');
            continue;
        }
        errors = 0;
        SendControl('Y');
        // The duplicate is acknowledged again but not stored, otherwise a lost 'Y' would record
        // the same packet twice.
        if (frame == lastFrame_)
            continue;   // our acknowledgement was lost; delivered already
        lastFrame_ = frame;
        call.packets.push_back(Records(frame));
        if (call.packets.size() > 1)
            ++fieldPackets;
    }

    std::string answer;
    switch (fault_) {
    case HostFault::Garbage:
        // The noise is computed, starting 11, 84, 157, so each garbage run sends the same bytes.
        for (int i = 0; i < 300; ++i)
            answer += static_cast<char>((i * 73 + 11) & 0xFF);
        break;
    case HostFault::Oversize:
        answer = std::string("\x01\x00", 2) + Be32(0x7FFFFFF0) + "\x01" "D" + std::string(40, 'A');
        break;
    case HostFault::BadRecord:
        answer = FrameOf('D', "SETF" + Be32(5000) + "FNAM\x04Evil");
        break;
    default:
        answer = FrameOf('D', answer_);
        break;
    }
    // The answer goes out at most six times, and silence, a bad frame or any reply other than 'Y'
    // or 'D' leads to the next attempt. A repeated data frame gets its 'Y' without using up an
    // attempt.
    for (int sends = 0; sends < 6; ++sends) {
        channel_.Write(answer);
        Got got = ReadFrame(12000, frame);
        // A data frame again: the caller missed our acknowledgement.
        while (got == Got::Frame && frame[7] == 'D') {
            SendControl('Y');
            got = ReadFrame(12000, frame);
        }
        if (got == Got::Gone) {
            call.failure = "line gone while answering";
            return call;
        }
        if (got == Got::Frame && frame[7] == 'Y') {
            call.answered = true;
            return call;
        }
    }
    call.failure = "answer not acknowledged";
    return call;
}

// Returns all records or, at the first bad line, an empty string with the reason in error. On
// success error is left untouched, so a caller that tests it must pass in an empty string. Line
// numbers in messages count skipped lines too.
std::string ParseReplyCommands(const std::string& text, std::string* error)
{
    std::istringstream in(text);
    std::string line, payload;
    int number = 0;
    // Each record is the tag, a four-byte length and the data, so "HIDF FNAM" becomes HIDF, 00 00
    // 00 04, FNAM.
    auto record = [](const std::string& tag, const std::string& data) { return tag + Be32(data.size()) + data; };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string tag = line.substr(0, 4);
        std::string rest = line.size() > 5 ? line.substr(5) : std::string();
        // Short field names are padded with spaces to four characters, "AB" to "AB" and two
        // spaces.
        auto field = [&]() { return (rest + "    ").substr(0, 4); };
        if (tag.size() < 4) {
            if (error)
                *error = "line " + std::to_string(number) + ": a command tag has four characters";
            return std::string();
        }
        if (tag == "SETF") {
            std::string value = rest.size() > 5 ? rest.substr(5) : std::string();
            // The value's length is stored in one byte. "SETF FNAM Ann" gives the data FNAM, 03,
            // Ann, eight bytes in all.
            if (value.size() > 255)
                value.resize(255);
            payload += record(tag, field() + static_cast<char>(value.size()) + value);
        } else if (tag == "HIDF" || tag == "SHOF") {
            payload += record(tag, field());
        } else if (tag == "NSCR" || tag == "PSCR") {
            payload += record(tag, std::string());
        } else if (tag == "TCMD") {
            std::string script;
            for (std::size_t i = 0; i < rest.size(); ++i) {
                // A backslash followed by n becomes a line break; other backslashes are kept as
                // they are.
                if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
                    script += '\n';
                    ++i;
                } else {
                    script += rest[i];
                }
            }
            payload += record(tag, std::string("    ") + script + '\0');
        } else {
            std::string data;
            std::istringstream hex(rest);
            std::string byte;
            while (hex >> byte) {
                char* end = nullptr;
                const long v = std::strtol(byte.c_str(), &end, 16);
                // The whole word has to be hexadecimal and fit a byte, so "4G" and "100" are both
                // refused.
                if (*end != '\0' || v < 0 || v > 255) {
                    if (error)
                        *error = "line " + std::to_string(number) + ": not a hexadecimal byte: " + byte;
                    return std::string();
                }
                data += static_cast<char>(v);
            }
            payload += record(tag, data);
        }
    }
    return payload;
}
