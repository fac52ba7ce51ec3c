#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Packet;

// One command record of the host's answer: a four-character tag, the length
// C of its data, and the data. The integers that begin at record offset 12
// (as many as the tag's table row says) are already in host order.
struct CommandRecord {
    char tag[4] = {0, 0, 0, 0};
    std::uint32_t dataLength = 0;          // C
    std::vector<std::uint8_t> data;        // the C bytes after the first 8
    std::vector<std::int32_t> integers;

    // The field tag at record offset 8 ("SETF", "HIDF", "SHOF"); empty
    // when the record is too short for one.
    std::string FieldTag() const;
    // "SETF": one length byte and the characters at record offset 12, cut
    // to what the record holds.
    std::string CountedText() const;
    // "TCMD": the zero-terminated text at record offset 12, or up to the
    // record's end when it has no terminator.
    std::string ZeroText() const;
};

enum CommandNo {
    kCmdSetf = 0, kCmdSetp, kCmdHidf, kCmdShwa, kCmdShof, kCmdAded, kCmdAdhp, kCmdAdct, kCmdStcp, kCmdNscr,
    kCmdPscr, kCmdAdjf, kCmdGoto, kCmdTxtl, kCmdTxtc, kCmdTxtr, kCmdFntn, kCmdFnts, kCmdFnty, kCmdPage,
    kCmdSetb, kCmdTcmd, kCmdUnknown = 9999,
};

// The table number of the record's tag, or 9999.
int CommandNumber(const CommandRecord& record);
// The next record at the packet's cursor (set it to 0 first), moving the
// cursor past it. False when no more records fit before the checksum; a
// record whose length runs past the checksum ends the list.
bool NextCommand(Packet& packet, CommandRecord& record);
// The tag's table number, or 9999; the tag as four bytes.
int CommandNumberOfTag(const char* tag4);
// How many 32-bit integers start at offset 12 in a record of that number.
int CommandIntegerCount(int number);
