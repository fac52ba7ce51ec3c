/*
 * Treats a group as a multiple choice whose value is one string. GetValue joins the members'
 * values in child order, and SetValue goes the other way by matching the string against their
 * captions. SetValue only turns members on; it clears none.
 */
#include "KvMultiGroup.h"

#include "KvControl.h"
#include "MultiGroupValue.h"

#include <algorithm>
#include <cstring>

KvMultiGroup::KvMultiGroup(KvInStream& in, KvWind* parent) : KvMultiGroup(KvBasicGroup::ReadLine(in), parent) {}

KvMultiGroup::KvMultiGroup(const ElementLine& line, KvWind* parent) : KvBasicGroup(line, parent)
{
    if (!(flags_ & kFlagFlat))
        AddBorder();
}

void KvMultiGroup::SetValue(const char* text)
{
    if (!text || !*text || children_.empty())
        return;
    std::vector<std::string> captions;
    // One caption per child, in the same order, so the matched indexes can be used on children_
    // directly.
    for (KvWind* c : children_)
        captions.push_back(c->Text());
    // Every member's caption is matched, so a label inside the group is
    // passed over as it was written; only members with a state are turned on.
    for (std::size_t i : MatchMultiGroupValue(captions, text))
        if (auto* member = dynamic_cast<KvControl*>(children_[i]))
            member->SetState(1);
}

char* KvMultiGroup::GetValue(char* buffer, int size)
{
    if (size <= 0)
        return buffer;
    std::string value;
    for (KvWind* c : children_) {
        char part[256];
        value += c->GetValue(part, sizeof part);
    }
    // A longer value is cut to fit: with size 4, "ABCDE" comes back as "ABC" and the terminator.
    std::size_t n = std::min(value.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return buffer;
}

char* KvMultiGroup::GetValueAndAlt(char* buffer, int size, char** altBuffer, int)
{
    GetValue(buffer, size);
    // A joined value has no single alternative, so the caller's pointer is set to null.
    if (altBuffer)
        *altBuffer = nullptr;
    return buffer;
}
