/*
 * Keeps the text from its line and reports it as the element's value; setting a value does nothing
 * and validation passes.
 */
#include "KvDataHolder.h"

#include <algorithm>
#include <cstring>

KvDataHolder::KvDataHolder(KvInStream& in, KvWind* parent) : KvDataHolder(ReadLine(in), parent) {}

ElementLine KvDataHolder::ReadLine(KvInStream& in)
{
    ElementLine line;
    // The text stays on the tag's own line, so an empty one never takes the next.
    line.text = in.ReadTagAndLine(line.tag, 255);
    return line;
}

KvDataHolder::KvDataHolder(const ElementLine& line, KvWind* parent) : KvWind(parent)
{
    UseTag(line.tag);
    heldText_ = line.text;
    // Only a lone underscore stands for empty text; "_a" is kept whole.
    if (heldText_ == "_")
        heldText_.clear();
}

char* KvDataHolder::GetValue(char* buffer, int size)
{
    if (size <= 0)
        return buffer;
    // One place is kept for the terminator: "abcdef" with size 5 gives "abcd".
    std::size_t n = std::min(heldText_.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, heldText_.data(), n);
    buffer[n] = '\0';
    return buffer;
}

void KvDataHolder::SetValue(const char*) {}

bool KvDataHolder::Validate()
{
    return true;
}
