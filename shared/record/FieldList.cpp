/*
 * Stores tagged values in insertion order and looks them up by a linear scan. The other Set
 * overloads, SetField and Merge all end in the counted Set, which overwrites a field in place or
 * appends a new one. Each field is a separate heap object, so pointers from Find survive later
 * additions, until the list is cleared, assigned or destroyed.
 */
#include "FieldList.h"

#include <cstring>

FieldList::FieldList(const FieldList& other)
{
    *this = other;
}

FieldList& FieldList::operator=(const FieldList& other)
{
    if (this == &other)
        return *this;
    // The copy is complete before fields_ changes, so an exception while allocating leaves the old
    // content whole.
    std::vector<std::unique_ptr<Field>> copy;
    copy.reserve(other.fields_.size());
    for (const auto& f : other.fields_)
        copy.push_back(std::make_unique<Field>(*f));
    fields_ = std::move(copy);
    return *this;
}

void FieldList::Set(const char* tag, const char* chars, std::size_t count)
{
    if (Field* f = Find(tag)) {
        f->Assign(chars, count);
        return;
    }
    fields_.push_back(std::make_unique<Field>(tag, chars, count));
}

void FieldList::Set(const char* tag, const char* text)
{
    Set(tag, text, text ? std::strlen(text) : 0);
}

void FieldList::Set(const char* tag, const KString& value)
{
    Set(tag, value.Chars(), value.Length());
}

void FieldList::SetField(const Field& field)
{
    Set(field.Tag(), field.Chars(), field.Length());
}

Field* FieldList::Find(const char* tag, int* position) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i]->HasTag(tag)) {
            // Written only on a match; when the tag is absent the caller's position keeps its old
            // value.
            if (position)
                *position = static_cast<std::int16_t>(i + 1);
            return fields_[i].get();
        }
    }
    return nullptr;
}

const KString& FieldList::GetRaw(const char* tag) const
{
    static const KStr255 empty;
    const Field* f = Find(tag);
    return f ? static_cast<const KString&>(*f) : empty;
}

void FieldList::GetValue(const char* tag, char* buffer) const
{
    const Field* f = Find(tag);
    if (f)
        f->GetValue(buffer);
    else
        buffer[0] = '\0';
}

std::string FieldList::GetValue(const char* tag) const
{
    const Field* f = Find(tag);
    return f ? f->Str() : std::string();
}

void FieldList::Merge(const FieldList& other)
{
    if (&other == this)
        return;
    for (const auto& f : other.fields_)
        SetField(*f);
}
