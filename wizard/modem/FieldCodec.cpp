/*
 * Converts between a field list and the run of text records inside a packet. Writing appends to a
 * packet that the caller has started and will finish; reading walks a received frame, passing each
 * accepted record to the display, the list or both.
 */
#include "FieldCodec.h"

#include "Displayer.h"
#include "FieldList.h"
#include "Packet.h"

#include <cstring>

void WriteFields(Packet& packet, const FieldList& fields, unsigned flags)
{
    for (int i = 0; i < fields.Count(); ++i) {
        const Field& f = fields.At(i);
        const char c = f.Tag()[0];
        if ((flags & 1) && c >= 'a' && c <= 'z')
            continue;
        if ((flags & 2) && c == '_')
            continue;
        std::string record;
        f.WriteRecord(record);
        packet.Append(record.data(), static_cast<long>(record.size()));
    }
    // The closing record keeps the shape of the others: tag, colon and an empty text, plus one
    // more zero byte.
    static const char terminator[8] = {'Z', 'Z', 'Z', 'Z', ':', ':', '\0', '\0'};
    packet.Append(terminator, sizeof terminator);
}

void ReadFields(const Packet& packet, Displayer* displayer, FieldList* fields, unsigned flags)
{
    if (fields)
        fields->DeleteAll();
    const char* bytes = reinterpret_cast<const char*>(packet.Bytes());
    const long size = packet.Length();
    // The first eight bytes are the frame header.
    long pos = 8;
    // A record can start at or before the third-last byte of the frame.
    while (pos + 4 <= size && pos <= size - 3) {
        const char* tag = bytes + pos;
        if (std::memcmp(tag, "ZZZZ", 4) == 0)
            break;
        // Four tag bytes and the colon come before the text. At the very end of the frame this can
        // lie one past the size, hence the checks below.
        long textStart = pos + 5;
        long textEnd = textStart;
        while (textEnd < size && bytes[textEnd] != '\0')
            ++textEnd;
        long textLength = textStart <= size ? textEnd - textStart : 0;
        const char c = tag[0];
        bool skip = (flags & 1) && (c == ';' || c == '_' || (c >= 'a' && c <= 'z'));
        if (!skip) {
            // The text is cut to 255 characters, but the step to the next record still uses its
            // full length.
            std::string text(bytes + (textStart <= size ? textStart : size),
                              static_cast<std::size_t>(textLength > 255 ? 255 : textLength));
            if (displayer)
                displayer->Display(std::string("< ") + std::string(tag, 4) + " >  " + text + "\r\n");
            if (fields)
                fields->Set(tag, text);
        }
        // Six covers tag, colon and zero byte: "NAME:Bob" at 8 has its text at 13 to 15, so the
        // next record starts at 17.
        pos += textLength + 6;
    }
}
