/*
 * Turns the bytes of a record file back into one registration or refuses them with a reason.
 * ReadCallRecord first cuts the whole file into frames, has Packet check each one and lets
 * RecordsOf split it into fields. Only then does it judge the call by the number and order of its
 * frames, and merge the fields. The result counts only when true is returned, since a refusal may
 * leave it partly filled.
 */
#include "CallRecordReader.h"

#include "Packet.h"

#include <set>
#include <vector>

namespace {
// Returning false lets a caller refuse and give the reason in one statement; a null pointer means
// the reason isn't wanted.
bool Fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

using Records = std::vector<CentreField>;

// The field records of a valid frame, up to its closing "ZZZZ".
bool RecordsOf(const Packet& packet, Records& records, std::string* why)
{
    const std::uint8_t* bytes = packet.Bytes();
    const std::size_t end = static_cast<std::size_t>(packet.Length()) - 2;   // the checksum follows
    std::size_t pos = 8;
    for (;;) {
        // The tag and its colon take five bytes, which must lie within the frame before they are
        // read.
        if (pos + 5 > end)
            return Fail(why, "no closing ZZZZ record");
        CentreField record;
        record.tag.assign(reinterpret_cast<const char*>(bytes + pos), 4);
        if (bytes[pos + 4] != ':')
            return Fail(why, "a record without ':' after its tag");
        if (record.tag == "ZZZZ")
            return true;
        // For "PROD:abc" at position 8 the zero is found at 16, so the value has 16 - 8 - 5 = 3
        // bytes and the next record starts at 17.
        std::size_t zero = pos + 5;
        while (zero < end && bytes[zero] != 0)
            ++zero;
        if (zero >= end)
            return Fail(why, "the record " + record.tag + " runs past the frame");
        record.value.assign(reinterpret_cast<const char*>(bytes + pos + 5), zero - pos - 5);
        records.push_back(record);
        pos = zero + 1;
    }
}

// A missing tag and an empty value look alike here, so the check for the host's note looks at the
// tag itself.
std::string ValueOf(const Records& records, const char* tag)
{
    for (const CentreField& r : records)
        if (r.tag == tag)
            return r.value;
    return std::string();
}
}  // namespace

bool ReadCallRecord(const std::string& bytes, CallArrival& call, std::string* why)
{
    call = CallArrival();
    std::vector<Records> frames;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::string where = "frame " + std::to_string(frames.size() + 1);
        // Two start bytes and four length bytes are read below.
        if (bytes.size() - pos < 6)
            return Fail(why, "cut short: " + where + " has no whole header");
        const auto* head = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        if (head[0] != 0x01 || head[1] != 0x00)
            return Fail(why, where + ": not the start of a frame");
        // The length is stored high byte first and leaves out 8 bytes of the frame: 00 00 00 20
        // means 32, a frame of 40 bytes. The wide type keeps the addition from overflowing.
        const unsigned long long length = static_cast<unsigned long long>(head[2]) << 24 |
                                          static_cast<unsigned long long>(head[3]) << 16 |
                                          static_cast<unsigned long long>(head[4]) << 8 | head[5];
        // Tested before any room is reserved, so a damaged length can't ask for more than the file
        // holds.
        if (length + 8 > bytes.size() - pos)
            return Fail(why, "cut short: " + where + " needs " + std::to_string(length + 8) + " bytes, " +
                                 std::to_string(bytes.size() - pos) + " left");
        Packet packet('D');
        packet.Reset();
        const long size = static_cast<long>(length + 8);
        std::uint8_t* room = packet.Reserve(size);
        for (long i = 0; i < size; ++i)
            room[i] = head[i];
        packet.Grow(size);
        packet.Seal();
        if (!packet.Validate(true))
            return Fail(why, where + ": wrong checksum or not a data frame");
        Records records;
        std::string problem;
        if (!RecordsOf(packet, records, &problem))
            return Fail(why, where + ": " + problem);
        frames.push_back(records);
        pos += static_cast<std::size_t>(size);
    }
    if (frames.empty())
        return Fail(why, "an empty record file");
    const Records& note = frames[0];
    const bool answered = ValueOf(note, "ANSW") == "1";
    const std::string failure = ValueOf(note, "FAIL");
    const std::string ended = failure.empty() ? std::string() : " (" + failure + ")";
    if (note.empty() || note[0].tag != "ANSW")
        return Fail(why, "frame 1 is not the host's note of the call");
    // The host's note is not a packet of the caller's.
    const std::size_t packets = frames.size() - 1;
    if (packets == 0)
        return Fail(why, "the call brought no packet" + ended);
    const Records& type = frames[1];
    if (type.size() != 1 || type[0].tag != "TYPE")
        return Fail(why, "the call's first packet is not its request type");
    if (packets > 3)
        return Fail(why, "more packets than a registration call sends");
    // Two packets are enough only when the caller acknowledged the answer. Otherwise the second
    // may be the product information, with the registration still to come; three packets pass
    // either way.
    if (packets == 1 || (packets == 2 && !answered))
        return Fail(why, "the call ended before the registration had arrived" + ended);
    call.request = type[0].value;

    // The product information first, the registration merged over it, as
    // the wizard lists them for the text forms.
    std::vector<const Records*> parts;
    // Of three packets the middle one is the product information. Of two, the last is the
    // registration itself.
    if (packets == 3)
        parts.push_back(&frames[2]);
    parts.push_back(&frames.back());
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // A fresh set for each part: a tag twice within one part is an error, while the same tag
        // in both parts is an ordinary override.
        std::set<std::string> seen;
        for (const CentreField& r : *parts[p]) {
            if (!seen.insert(r.tag).second)
                return Fail(why, "frame " + std::to_string(frames.size() - parts.size() + p + 1) + ": the tag " + r.tag +
                                     " a second time");
            if (IsWizardOwnTag(r.tag))
                continue;
            bool merged = false;
            // The later value takes the earlier one's place in the list: product A=1, B=2 and
            // registration A=3 give A=3, B=2.
            for (CentreField& f : call.fields)
                if (f.tag == r.tag) {
                    f.value = r.value;
                    merged = true;
                }
            if (!merged)
                call.fields.push_back(r);
        }
    }
    // Reached when the parts held nothing but the wizard's own tags, or nothing at all.
    if (call.fields.empty())
        return Fail(why, "the registration has no fields");
    return true;
}
