#pragma once
#include "KStr255.h"

#include <string>

// Four tag bytes, compared byte by byte; "????" means none.
bool SameTag(const char* a, const char* b);

// How a tag's first character classifies it.
enum class TagKind {
    Decoration,   // '-': captions, rules, pages, buttons; never in the record
    Choice,       // ';': internal choice, collected but not exported
    Internal,     // '_': internal value, collected but not exported
    ProgramOnly,  // 'a'..'z': for the program only, not exported
    Control,      // '=': control entry of an external field file
    Ordinary,
};
TagKind ClassifyTag(const char* tag);
// Whether a field under this tag appears in the text exports: all but the
// wizard's own choices and values (';', '_', 'a' to 'z'). Decorations and
// control entries never reach a list, so nothing leaves them out.
bool IsExportedTag(const char* tag);

// A value of at most 255 characters under a four-character tag. The text
// forms below append to a byte buffer standing for the output stream.
class Field : public KStr255 {
public:
    Field();
    Field(const char* tag, const char* chars, std::size_t count);
    Field(const Field& other);
    Field& operator=(const Field& other);

    virtual void SetTagAndValue(const char* tag, const KString& value);
    virtual void GetTag(char* out) const;
    // tag ':' value (up to a zero byte in it) and one zero byte
    virtual void WriteRecord(std::string& out) const;
    // Copies the value, terminated, into a buffer of 256 bytes.
    virtual void GetValue(char* buffer) const;
    virtual void WriteValueTab(std::string& out) const;
    virtual void WriteLine(std::string& out, char separator) const;
    virtual void WriteTagTab(std::string& out) const;
    // Takes "TAG:value"; anything else leaves the field unchanged.
    virtual bool Parse(const char* text, std::size_t length);
    bool Parse(const std::string& text) { return Parse(text.data(), text.size()); }

    const char* Tag() const { return tag_; }
    bool HasTag(const char* tag) const { return SameTag(tag_, tag); }
    std::string TagStr() const { return std::string(tag_, 4); }

private:
    char tag_[4];
};
