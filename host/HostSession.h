#pragma once
#include "HostChannel.h"

#include <string>
#include <vector>

// How the host misbehaves on a call, for the fault runs.
enum class HostFault {
    None,
    Silent,       // says nothing after CONNECT
    NakAll,       // answers every frame with 'N'
    Garbage,      // sends noise instead of its answer
    Oversize,     // an answer frame that claims a huge length
    BadRecord,    // an answer whose command record runs past the frame
};

// One record as it arrived: the four tag bytes and the text bytes.
struct HostRecord {
    std::string tag;
    std::string text;
};

// What one call brought.
struct HostCall {
    std::vector<std::vector<HostRecord>> packets;   // each data packet's records, in order
    bool answered = false;                          // the caller acknowledged our answer
    std::string failure;                            // why the conversation ended early
};

// The answering side of the packet conversation, written from the wire
// format alone: start signal, acknowledged receiving with duplicate
// suppression, then the answer with its command records.
class HostSession {
public:
    HostSession(HostChannel& channel, std::string answerPayload, HostFault fault)
        : channel_(channel), answer_(std::move(answerPayload)), fault_(fault)
    {
    }
    HostCall Run();

    // How long the host waits after a field list for the caller's next
    // packet before it answers.
    static constexpr long kNextPacketWaitMs = 3000;

private:
    enum class Got { Frame, Bad, Quiet, Gone };
    // Reads one frame; firstByteMs bounds the wait for its first byte.
    Got ReadFrame(long firstByteMs, std::string& frame);
    void SendControl(char type);
    static bool Valid(const std::string& frame);
    static std::vector<HostRecord> Records(const std::string& frame);

    HostChannel& channel_;
    std::string answer_;
    HostFault fault_;
    std::string lastFrame_;
};

// The answer's command records from a text, one a line:
//   SETF <tag> <text> | HIDF <tag> | SHOF <tag> | NSCR | PSCR | TCMD <script text,
//   \n for a line break> | <TAG> <hex bytes of the data>
// Lines starting with '#' and empty lines are skipped.
std::string ParseReplyCommands(const std::string& text, std::string* error);
