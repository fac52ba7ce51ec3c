#include "KvDataHolder.h"

#include <algorithm>
#include <cstring>

KvDataHolder::KvDataHolder(KvInStream& in, KvWind* parent) : KvWind(parent)
{
    // The text stays on the tag's own line, so an empty one never takes the next.
    heldText_ = in.ReadTagAndLine(tag_, 255);
    if (heldText_ == "_")
        heldText_.clear();
}

char* KvDataHolder::GetValue(char* buffer, int size)
{
    if (size <= 0)
        return buffer;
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
