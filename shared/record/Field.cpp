#include "Field.h"

#include <cstring>

bool SameTag(const char* a, const char* b)
{
    return std::memcmp(a, b, 4) == 0;
}

TagKind ClassifyTag(const char* tag)
{
    const char c = tag[0];
    if (c == '-')
        return TagKind::Decoration;
    if (c == ';')
        return TagKind::Choice;
    if (c == '_')
        return TagKind::Internal;
    if (c >= 'a' && c <= 'z')
        return TagKind::ProgramOnly;
    if (c == '=')
        return TagKind::Control;
    return TagKind::Ordinary;
}

bool IsExportedTag(const char* tag)
{
    const TagKind kind = ClassifyTag(tag);
    return kind != TagKind::Choice && kind != TagKind::Internal && kind != TagKind::ProgramOnly;
}

Field::Field() : tag_{0, 0, 0, 0} {}

Field::Field(const char* tag, const char* chars, std::size_t count) : KStr255(chars, count)
{
    std::memcpy(tag_, tag, 4);
}

Field::Field(const Field& other) : KStr255(other)
{
    std::memcpy(tag_, other.tag_, 4);
}

Field& Field::operator=(const Field& other)
{
    KStr255::operator=(other);
    std::memcpy(tag_, other.tag_, 4);
    return *this;
}

void Field::SetTagAndValue(const char* tag, const KString& value)
{
    std::memcpy(tag_, tag, 4);
    Assign(value.Chars(), value.Length());
}

void Field::GetTag(char* out) const
{
    std::memcpy(out, tag_, 4);
}

void Field::WriteRecord(std::string& out) const
{
    // The zero byte ends the text: a value holding one goes up to it, so the
    // bytes after it never read as a record of their own.
    out.append(tag_, 4);
    out.push_back(':');
    out.append(Chars(), strnlen(Chars(), Length()));
    out.push_back('\0');
}

void Field::GetValue(char* buffer) const
{
    std::memcpy(buffer, Chars(), Length());
    // Length() is at most 255, so at worst the terminator lands on the last byte of a 256-byte
    // buffer.
    buffer[Length()] = '\0';
}

void Field::WriteValueTab(std::string& out) const
{
    out.append(Chars(), Length());
    out.push_back('\t');
}

void Field::WriteLine(std::string& out, char separator) const
{
    out.append(tag_, 4);
    out.push_back(':');
    out.append(Chars(), Length());
    out.push_back(separator);
}

void Field::WriteTagTab(std::string& out) const
{
    out.append(tag_, 4);
    out.push_back('\t');
}

bool Field::Parse(const char* text, std::size_t length)
{
    // NAME:Ann has length 8 and gives the tag NAME and the three characters from offset 5; NAME:
    // with length 5 is accepted as an empty value.
    if (length <= 4 || text[4] != ':')
        return false;
    std::memcpy(tag_, text, 4);
    Assign(text + 5, length - 5);
    return true;
}
