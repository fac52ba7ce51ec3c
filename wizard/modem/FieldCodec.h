#pragma once

class Displayer;
class FieldList;
class Packet;

// Field records in a packet: tag, ':', text, a zero byte; "ZZZZ" closes.
// flags bit 0 skips tags starting with a lower-case letter, bit 1 with '_'.
void WriteFields(Packet& packet, const FieldList& fields, unsigned flags);
// Reads records from offset 8 up to "ZZZZ". flags bit 0 passes over tags
// starting with ';', '_' or a lower-case letter.
void ReadFields(const Packet& packet, Displayer* displayer, FieldList* fields, unsigned flags);
