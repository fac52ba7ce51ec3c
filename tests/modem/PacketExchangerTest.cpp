/*
 * Pins the modem protocol from the bytes up: first the frame layout and checksum, then how an
 * exchanger resends, acknowledges and gives up, then the command and field records carried in a
 * payload. The exchanger tests run one side against a ScriptedPort whose onWrite hook plays the
 * other party on a virtual clock, so minutes of timeouts cost no real time. The last tests run a
 * caller and a host exchanger in two threads over a NoisyLine, kept in step by a LockstepClock. A
 * failed exchange shows up as a thrown int, which the tests expect or catch.
 */
#include "CommandRecord.h"
#include "Displayer.h"
#include "FieldCodec.h"
#include "FieldList.h"
#include "ModemTestSupport.h"
#include "Packet.h"
#include "PacketExchanger.h"
#include "SerialDevice.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The length is passed explicitly because frames contain zero bytes; a string built from the
// pointer alone would end at the second byte.
std::string Frame(const Packet& p)
{
    return std::string(reinterpret_cast<const char*>(p.Bytes()), p.Length());
}

std::string Control(char type)
{
    Packet p(type);
    p.Finish();
    return Frame(p);
}

// "TYPE:Register" and its terminator make 14 payload bytes; with 8 header bytes in front and 2
// checksum bytes behind, the frame is 24 long.
Packet TypePacket(const char* type)
{
    FieldList one;
    one.Set("TYPE", type);
    Packet p('D');
    std::string record;
    one.At(0).WriteRecord(record);
    p.Append(record.data(), static_cast<long>(record.size()));
    p.Finish();
    return p;
}

TEST(Packet, AcknowledgementFrames)
{
    // Six bytes come first, the last four of them the big-endian length; then sequence number,
    // type and a two-byte checksum. The length counts sequence, type and payload, so it is 2 here,
    // and the checksum adds up the same bytes: 1 + 0x59 = 0x5A. These literals also back the later
    // tests, which compare against Control().
    EXPECT_EQ(std::string("\x01\x00\x00\x00\x00\x02\x01\x59\x00\x5A", 10), Control('Y'));
    EXPECT_EQ(std::string("\x01\x00\x00\x00\x00\x02\x01\x4E\x00\x4F", 10), Control('N'));
    Packet type = TypePacket("Register");
    EXPECT_EQ(24, type.Length());
    EXPECT_EQ(16u, type.LengthField());
    EXPECT_TRUE(type.Validate(true));
}

TEST(Packet, ValidateRejectsAFrameWhoseLengthDisagrees)
{
    std::string frame = Frame(TypePacket("Register"));
    struct Case {
        const char* what;
        // The intact frame ends in the checksum 0x0506, so the 0x7f put in place of its last byte
        // is sure to disagree. The first two cases keep the length field and change the number of
        // bytes that follow it.
        std::string bytes;
    } cases[] = {
        {"short by one", frame.substr(0, frame.size() - 1)},
        {"one byte more", frame + "x"},
        {"bad checksum", frame.substr(0, frame.size() - 1) + "\x7f"},
        {"header only", frame.substr(0, 7)},
    };
    for (const auto& c : cases) {
        Packet p;
        p.Reset();
        p.Append(c.bytes.data(), static_cast<long>(c.bytes.size()));
        p.Seal();
        EXPECT_FALSE(p.Validate(false)) << c.what;
    }
}

TEST(Packet, SequenceWrapsAndTheChecksumIsSixteenBits)
{
    Packet p('Y');
    EXPECT_EQ(1, p.Bytes()[6]);
    // The constructor already gave number 1, so 99 starts lead to 100, the highest number; the
    // next start goes back to 1, not 0.
    for (int i = 0; i < 99; ++i)
        p.Start('D');
    EXPECT_EQ(100, p.Bytes()[6]);
    p.Start('D');
    EXPECT_EQ(1, p.Bytes()[6]);
    EXPECT_EQ(2, p.PayloadLength());
    // 1 + 'D' + 300 * 0xFF = 76569, which is 0x2B19 past 65536.
    const std::string high(300, '\xff');
    p.Append(high.data(), static_cast<long>(high.size()));
    // A zero or negative length must leave the packet as it is: 2 + 300 stays 302.
    p.Append(high.data(), 0);
    p.Append(high.data(), -5);
    EXPECT_EQ(302, p.PayloadLength());
    EXPECT_EQ(0x2B19, p.Checksum());
    p.Finish();
    // 302 counted bytes plus the 6 before them and the 2 of the checksum, which therefore sits at
    // offset 308, high byte first.
    EXPECT_EQ(310, p.Length());
    EXPECT_EQ(302, p.PayloadLength());
    EXPECT_EQ(std::string("\x01\x00\x00\x00\x01\x2e\x01\x44", 8), Frame(p).substr(0, 8));
    EXPECT_EQ(std::string("\x2b\x19", 2), Frame(p).substr(308));
    EXPECT_EQ(0x2B19, p.StoredChecksum());
    EXPECT_TRUE(p.Validate(true));
    // Finish() was not called on this one, so it must not pass as a complete frame.
    EXPECT_FALSE(Packet('Y').Validate(true));
}

// A device on a scripted port, answering each frame the caller sends.
struct Scripted {
    // The order of these members matters: each is built from the ones above it, and the exchanger
    // keeps working through the device's address.
    VirtualClock clock;
    ScriptedPort port{clock};
    SerialDevice device{clock, port, "COM5:"};
    PacketExchanger exchanger{0, &device};
    int framesSeen = 0;
    // A ScriptedPort starts closed, so the device has to be opened before the exchanger can use
    // it.
    Scripted() { device.Open(); }
};

TEST(PacketExchanger, AHostThatNaksEverythingSeesTheFrameSixTimes)
{
    Scripted s;
    const std::string nak = Control('N');
    s.port.onWrite = [&](const std::string&) {
        // Counts blocks written, which equals frames only while the device hands each frame to the
        // port in a single Write.
        ++s.framesSeen;
        s.port.Arrive(s.clock.now + 50, nak);
    };
    EXPECT_THROW(s.exchanger.SendPacket(TypePacket("Register")), int);
    EXPECT_EQ(6, s.framesSeen);
}

TEST(PacketExchanger, FiveResendsAtMostAndTheLastIsNotWaitedFor)
{
    struct Case {
        int naks;        // 'N' answers before the host says 'Y'
        bool delivered;
        // With 4 naks the fifth frame gets its 'Y'. With 5 the sixth frame is answered 'Y' as
        // well, but the sender has given up by then, so the packet still counts as failed.
        int frames;
    } cases[] = {{0, true, 1}, {1, true, 2}, {4, true, 5}, {5, false, 6}, {9, false, 6}};
    for (const auto& c : cases) {
        Scripted s;
        s.port.onWrite = [&](const std::string&) {
            ++s.framesSeen;
            s.port.Arrive(s.clock.now + 50, Control(s.framesSeen > c.naks ? 'Y' : 'N'));
        };
        bool delivered = false;
        try {
            delivered = s.exchanger.SendPacket(TypePacket("Register")) == 'Y';
        } catch (int failure) {
            EXPECT_EQ(-1, failure);
        }
        EXPECT_EQ(c.delivered, delivered) << c.naks << " naks";
        EXPECT_EQ(c.frames, s.framesSeen) << c.naks << " naks";
    }
}

// A sender whose 'Y' got lost sends the same frame again. It needs another 'Y' to move on, but the
// receiver must not hand the data over twice. Both packets here are freshly built and carry the
// same sequence number, so "Order" has to be told apart by more than that.
TEST(PacketExchanger, TheSameValidFrameIsAcknowledgedTwiceAndDeliveredOnce)
{
    Scripted s;
    Packet first = TypePacket("Register");
    Packet second = TypePacket("Order");
    s.port.Arrive(0, Frame(first) + Frame(first) + Frame(second));
    Packet got;
    s.exchanger.ReceivePacket(got, true, true, 0);
    EXPECT_EQ(Frame(first), Frame(got));
    s.exchanger.ReceivePacket(got, true, true, 0);
    EXPECT_EQ(Frame(second), Frame(got));
    EXPECT_EQ(Control('Y') + Control('Y') + Control('Y'), s.port.written);
}

TEST(PacketExchanger, AnInvalidFrameIsAnsweredWithNak)
{
    Scripted s;
    std::string bad = Frame(TypePacket("Register"));
    // Offset 10 is the third payload byte: the 'P' of "TYPE" becomes 'p'. The length still fits,
    // so only the checksum gives the damage away.
    bad[10] ^= 0x20;
    s.port.Arrive(0, bad);
    Packet good = TypePacket("Register");
    s.port.onWrite = [&](const std::string& block) {
        // Only a nak brings the good frame; answering the closing 'Y' too would leave a stray
        // frame in the port.
        if (block == Control('N'))
            s.port.Arrive(s.clock.now + 10, Frame(good));
    };
    Packet got;
    s.exchanger.ReceivePacket(got, true, true, 0);
    EXPECT_EQ(Frame(good), Frame(got));
    EXPECT_EQ(Control('N') + Control('Y'), s.port.written);
}

TEST(PacketExchanger, AnOversizedLengthIsNotRead)
{
    Scripted s;
    // The length field reads 0xFFFFFFF0, which would turn negative in a signed 32-bit integer.
    // Nothing follows these eight bytes, so the later attempts meet a silent line.
    s.port.Arrive(0, std::string("\x01\x00\xff\xff\xff\xf0\x01\x44", 8));
    Packet got;
    EXPECT_THROW(s.exchanger.ReceivePacket(got, true, false, 0), int);
    // Every attempt was answered with 'N'.
    EXPECT_EQ(6u * 10, s.port.written.size());
}

TEST(PacketExchanger, AHostThatNeverSendsTheStartNakFailsTheHandshake)
{
    Scripted s;
    EXPECT_THROW(s.exchanger.Start(), int);
    // The caller speaks only after hearing the host's opening 'N', so a silent line leaves nothing
    // written.
    EXPECT_TRUE(s.port.written.empty());
    // Three rounds of six attempts of about ten seconds each.
    EXPECT_GT(s.clock.now, 180000u);
}

TEST(PacketExchanger, CancelEndsTheExchangeAtOnce)
{
    Scripted s;
    CancelAt cancel(s.clock, 2000);
    s.device.SetIdle(&cancel);
    EXPECT_THROW(s.exchanger.Start(), int);
    // The limit leaves half a second after the cancel at 2000, far below the ten seconds of one
    // attempt.
    EXPECT_LT(s.clock.now, 2500u);
}

TEST(CommandRecords, NextCommandReadsOverUnknownTagsAndStopsAtTheChecksum)
{
    Packet answer('D');
    // Appends one command record: a four-byte tag, a four-byte big-endian data length, then the
    // data.
    auto add = [&](const char* tag, const std::string& data) {
        answer.Append(tag, 4);
        const std::uint32_t c = static_cast<std::uint32_t>(data.size());
        const std::uint8_t len[4] = {static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
                                     static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
        answer.Append(len, 4);
        answer.Append(data.data(), static_cast<long>(data.size()));
    };
    add("SETF", std::string("FNAM\x04Jane", 9));
    add("WHAT", "ignored");
    add("STCP", std::string("CITY\x00\x00\x01\x02", 8));
    // After the four-byte field tag, here just filler, ZeroText() reads up to the zero: 4 + 20 + 1
    // = 25 bytes.
    add("TCMD", std::string("XXXXSETFIELD CITY Ottawa\0", 25));
    answer.Finish();

    CommandRecord r;
    answer.SetCursor(0);
    ASSERT_TRUE(NextCommand(answer, r));
    EXPECT_EQ(kCmdSetf, CommandNumber(r));
    EXPECT_EQ("FNAM", r.FieldTag());
    EXPECT_EQ("Jane", r.CountedText());
    ASSERT_TRUE(NextCommand(answer, r));
    // An unknown tag still counts as a command read. Its length carries the cursor over the data,
    // so STCP is found next.
    EXPECT_EQ(kCmdUnknown, CommandNumber(r));
    ASSERT_TRUE(NextCommand(answer, r));
    EXPECT_EQ(kCmdStcp, CommandNumber(r));
    ASSERT_EQ(1u, r.integers.size());
    EXPECT_EQ(0x0102, r.integers[0]);
    ASSERT_TRUE(NextCommand(answer, r));
    EXPECT_EQ(kCmdTcmd, CommandNumber(r));
    EXPECT_EQ("SETFIELD CITY Ottawa", r.ZeroText());
    EXPECT_FALSE(NextCommand(answer, r));
}

TEST(CommandRecords, ARecordLongerThanTheFrameEndsTheList)
{
    Packet answer('D');
    // The record claims 0x1000 bytes where only four follow. The literal is split because "\x00F"
    // would otherwise be read as one hex escape.
    answer.Append("HIDF\x00\x00\x10\x00" "FNAM", 12);
    answer.Finish();
    CommandRecord r;
    answer.SetCursor(0);
    EXPECT_FALSE(NextCommand(answer, r));
    // Asking again must not resume somewhere inside the broken record.
    EXPECT_FALSE(NextCommand(answer, r));
}

TEST(FieldCodec, ReadFieldsPassesOverInternalTags)
{
    FieldList in;
    in.Set("_CAL", "5550127");
    in.Set("dlpr", "9");
    in.Set("FNAM", "Jane");
    Packet p('D');
    WriteFields(p, in, 0);
    p.Finish();
    FieldList out;
    // Flag 1 means more here than in WriteFields: reading drops underscore and lower-case tags
    // alike, and those starting with ';', while writing with 1 drops only the lower-case ones.
    ReadFields(p, nullptr, &out, 1);
    ASSERT_EQ(1, out.Count());
    EXPECT_EQ("Jane", out.GetValue("FNAM"));
}

class CaptureDisplayer : public Displayer {
public:
    std::string text;
    void Clear() override {}
    // The text need not end in a zero; length alone decides how much is kept.
    void Output(const char* data, std::int16_t length) override { text.append(data, length); }
};

TEST(FieldCodec, WriteFlagsLeaveOutLowerCaseAndUnderscoreTags)
{
    FieldList in;
    in.Set("_CAL", "5550127");
    in.Set("dlpr", "9");
    in.Set("FNAM", "Jane");
    struct Case {
        unsigned flags;
        std::string payload;
    } cases[] = {
        {0, std::string("_CAL:5550127\0dlpr:9\0FNAM:Jane\0ZZZZ::\0\0", 38)},
        {1, std::string("_CAL:5550127\0FNAM:Jane\0ZZZZ::\0\0", 31)},
        {2, std::string("dlpr:9\0FNAM:Jane\0ZZZZ::\0\0", 25)},
        {3, std::string("FNAM:Jane\0ZZZZ::\0\0", 18)},
    };
    for (const auto& c : cases) {
        Packet p('D');
        WriteFields(p, in, c.flags);
        p.Finish();
        // Cuts off the 8 header bytes and the 2 of the checksum, leaving the records and their
        // ZZZZ terminator.
        EXPECT_EQ(c.payload, Frame(p).substr(8, p.Length() - 10)) << "flags " << c.flags;
    }
}

TEST(FieldCodec, ReadFieldsShowsEachRecordAndStopsAtTheTerminator)
{
    const std::string longText(300, 'x');
    Packet p('D');
    // The 300-character value is cut to 255, yet its remaining 45 characters must be skipped for
    // FNAM to be found. CITY stands behind the terminator and must not be read.
    const std::string records = std::string(";CMT:note\0LNAM:", 15) + longText + std::string("\0FNAM:Jane\0ZZZZ::\0\0CITY:Nope\0", 29);
    p.Append(records.data(), static_cast<long>(records.size()));
    p.Finish();
    CaptureDisplayer shown;
    FieldList out;
    // Must be gone afterwards: ReadFields replaces the list's contents instead of adding to them.
    out.Set("OLDF", "gone");
    ReadFields(p, &shown, &out, 0);
    ASSERT_EQ(3, out.Count());
    EXPECT_EQ("note", out.GetValue(";CMT"));
    EXPECT_EQ(std::string(255, 'x'), out.GetValue("LNAM"));
    EXPECT_EQ("Jane", out.GetValue("FNAM"));
    EXPECT_EQ("", out.GetValue("CITY"));
    EXPECT_EQ("< ;CMT >  note\r\n< LNAM >  " + std::string(255, 'x') + "\r\n< FNAM >  Jane\r\n", shown.text);

    CaptureDisplayer filtered;
    ReadFields(p, &filtered, nullptr, 1);
    EXPECT_EQ("< LNAM >  " + std::string(255, 'x') + "\r\n< FNAM >  Jane\r\n", filtered.text);
}

// Both roles of the exchanger against each other over a line with the
// given bit error rate; the calling side sends the request type and the
// registration, the answering side answers with one command record.
struct Conversation {
    // Each thread sets its own members, and they are read only after the join, so no lock is
    // needed.
    bool callerOk = false;
    bool hostOk = false;
    std::string typeAtHost, fieldsAtHost, answerAtCaller;
};

Conversation Converse(double ber, unsigned seed, unsigned long cutAt = ~0ul)
{
    // Both threads must take part: time advances only while the two of them wait.
    LockstepClock clock(2);
    NoisyLine line(clock, 2400, ber, seed);
    if (cutAt != ~0ul)
        line.CutAt(cutAt);
    SerialDevice caller(clock, line.Side(0), "COM5:");
    SerialDevice host(clock, line.Side(1), "pty");
    Conversation result;
    FieldList registration;
    registration.Set("FNAM", "Jane");
    registration.Set("LNAM", "Doe");
    registration.Set("_CAL", "5550127");
    Packet answer('D');
    answer.Append("NSCR\0\0\0\0", 8);
    answer.Finish();

    std::thread hostSide([&] {
        try {
            PacketExchanger exchanger(1, &host);
            exchanger.Start();
            Packet got;
            exchanger.ReceivePacket(got, true, true, 0);
            result.typeAtHost = Frame(got);
            exchanger.ReceivePacket(got, true, true, 0);
            result.fieldsAtHost = Frame(got);
            exchanger.SendPacket(answer);
            result.hostOk = true;
        } catch (int) {
        }
        // Reached after a failure too. Without it the caller's next Wait() would never return,
        // since the clock would go on counting this side as awake.
        clock.Leave();
    });
    try {
        PacketExchanger exchanger(0, &caller);
        exchanger.Start();
        exchanger.SendPacket(TypePacket("Register"));
        Packet data('D');
        // Flag 2 keeps _CAL, the number to dial, off the line.
        WriteFields(data, registration, 2);
        data.Finish();
        exchanger.SendPacket(data);
        Packet got;
        exchanger.ReceivePacket(got, true, false, 0);
        result.answerAtCaller = Frame(got);
        result.callerOk = true;
    } catch (int) {
    }
    // Has to come before the join, or a host still waiting out a timeout would hang and the join
    // with it.
    clock.Leave();
    hostSide.join();
    return result;
}

TEST(PacketExchanger, BothRolesOverACleanLine)
{
    Conversation c = Converse(0, 1);
    ASSERT_TRUE(c.callerOk);
    ASSERT_TRUE(c.hostOk);
    EXPECT_EQ(Frame(TypePacket("Register")).substr(8, 14), c.typeAtHost.substr(8, 14));
    EXPECT_EQ(std::string("FNAM:Jane\0LNAM:Doe\0ZZZZ::\0\0", 27), c.fieldsAtHost.substr(8, 27));
    EXPECT_EQ(std::string("NSCR\0\0\0\0", 8), c.answerAtCaller.substr(8, 8));
}

TEST(PacketExchanger, BothRolesOverANoisyLineNeverReportAFalseSuccess)
{
    int delivered = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // At this rate a 24-byte frame, 192 bits, gets through unharmed about 68 times in 100, so
        // most conversations need resends.
        Conversation c = Converse(2e-3, seed);
        // hostOk is not checked: when the caller's last 'Y' is lost, the host may fail although
        // the caller rightly has its answer.
        if (c.callerOk) {
            ++delivered;
            EXPECT_EQ(std::string("FNAM:Jane\0LNAM:Doe\0ZZZZ::\0\0", 27), c.fieldsAtHost.substr(8, 27))
                << "seed " << seed;
            EXPECT_EQ(std::string("NSCR\0\0\0\0", 8), c.answerAtCaller.substr(8, 8)) << "seed " << seed;
        }
    }
    EXPECT_GT(delivered, 6);
}

TEST(PacketExchanger, ALineCutMidPacketFailsBothSides)
{
    Conversation c = Converse(0, 1, 2600);
    EXPECT_FALSE(c.callerOk);
    EXPECT_FALSE(c.hostOk);
}

}  // namespace
