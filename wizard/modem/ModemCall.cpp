/*
 * Carries one registration call from dialling to the host's reply. It plans the number, dials,
 * logs on to X.25 if the plan asks for it, then sends a type packet, the optional product packet
 * and the user's fields, and receives one answer. The line is released before the answer's
 * commands are handed to the sink. Each way out hangs up before closing the device.
 */
#include "ModemCall.h"

#include "CommDevice.h"
#include "CommandRecord.h"
#include "FieldCodec.h"
#include "FieldList.h"
#include "ModemNumber.h"
#include "Packet.h"
#include "PacketExchanger.h"

void ModemCall::Status(const std::string& text)
{
    device_.ShowStatus(text);
}

bool ModemCall::Run(const FieldList& record, const Packet* productInfo, bool order, RemoteCommandSink* commands)
{
    // The plan settles both the number and the need for a network logon before the modem is
    // touched.
    const DialPlan plan = PlanDial(record.GetValue("_CAL"), record.GetValue("dlpr"), settings_.defaultNumber,
                                   settings_.directNumber);
    Status(Text(1, "Checking for modem"));
    ui_.ShowIcon(kIconDialling);
    // A false result covers a cancelled call as well as a failed one; the user interface tells
    // which message to show.
    if (!dialer_.Dial(plan.number)) {
        dialer_.Hangup();
        Status(ui_.Cancelled() ? Text(12, "Connection Cancelled") : Text(6, "Connection failed"));
        device_.Pause(35);
        device_.CloseDevice();
        ui_.Hide();
        return false;
    }
    ui_.ShowIcon(kIconConnected);
    device_.Log("Before Flush");
    device_.Pause(5);
    device_.Flush(10, 0);
    device_.Log("After Flush");

    if (plan.x25) {
        // Without a logon object the result is -108, so an access number fails here instead of
        // going on to the exchange.
        const long logon = x25_ ? x25_->Logon() : -108;
        if (logon != 0) {
            Status("X25");
            Status(Text(6, "X25 Connection failed"));
            device_.Pause(20);
            dialer_.Hangup();
            device_.CloseDevice();
            return false;
        }
        ui_.ShowIcon(kIconX25);
    }

    PacketExchanger exchanger(0, &device_);
    // This one packet is reused for both sends and for the answer; Start empties it and moves its
    // sequence number on.
    Packet data('D');
    // Failures in the exchange arrive as thrown integers and share the handler below. Exceptions
    // of other types pass through without its hangup and close.
    try {
        exchanger.Start();
        device_.Log("After Exchg");

        FieldList type;
        type.Set("TYPE", order ? "Order" : "Register");
        std::string typeRecord;
        type.At(0).WriteRecord(typeRecord);
        data.Start('D');
        data.Append(typeRecord.data(), static_cast<long>(typeRecord.size()));
        data.Finish();
        exchanger.SendPacket(data);
        Status(Text(3, "Sending Product Info"));
        ui_.StartIconCycle(kIconSendFirst, kIconSendLast);

        if (productInfo)
            exchanger.SendPacket(*productInfo);

        data.Start('D');
        // Flag 2 leaves out fields whose tag begins with an underscore, such as "_CAL", which only
        // steers the dialling.
        WriteFields(data, record, 2);
        data.Finish();
        Status(Text(4, "Sending your information"));
        exchanger.SendPacket(data);
        ui_.StartIconCycle(kIconWaitFirst, kIconWaitLast);

        Status(Text(5, "Receiving information"));
        exchanger.ReceivePacket(data, true, false, 0);
        ui_.StopIconCycle(kIconDialling);
        device_.Pause(20);
        // The answer is already in memory, so the call need not stay up while the commands are
        // carried out.
        dialer_.Hangup();
        device_.CloseDevice();
        ui_.ShowIcon(kIconDone);

        // The record reader continues from the packet's cursor, so it has to start at 0.
        data.SetCursor(0);
        CommandRecord command;
        while (NextCommand(data, command)) {
            if (!commands)
                continue;
            const std::string tag = command.FieldTag();
            // Only these two commands carry text to the sink; for others it stays empty.
            std::string text;
            if (CommandNumber(command) == kCmdSetf)
                text = command.CountedText();
            else if (CommandNumber(command) == kCmdTcmd)
                text = command.ZeroText();
            // A record too short for a field tag passes four blanks, so the sink still gets four
            // characters.
            commands->RemoteCommand(command.tag, tag.size() == 4 ? tag.c_str() : "    ", text);
        }
        return true;
    } catch (int) {
        if (ui_.Cancelled()) {
            Status(Text(12, "Connection Cancelled"));
            device_.ClearAborted();
            device_.Pause(35);
        } else {
            Status(Text(6, "Connection failed"));
            ui_.Hide();
        }
        device_.ClearAborted();
        dialer_.Hangup();
        device_.CloseDevice();
        return false;
    }
}
