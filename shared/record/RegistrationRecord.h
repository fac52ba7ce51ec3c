#pragma once
#include "FieldList.h"

// The lists of one registration, by the numbers other parts ask for them.
class RegistrationRecord {
public:
    enum ListNumber { kFields = 0, kHeaders = 1, kInitialValues = 2, kAlternateValues = 3, kBlankValues = 4 };

    // Any number outside 0..4 gives the fields.
    FieldList& GetList(int number);
    // 'U', 'H', 'P' and 'B' store into their lists; any other letter stores nothing.
    bool SetRecordValue(char kind, const char* tag, const char* chars, std::size_t count);
    bool SetRecordValue(char kind, const char* tag, const std::string& value)
    {
        return SetRecordValue(kind, tag, value.data(), value.size());
    }
    // The fields with the alternate values laid over them and the blank
    // values applied where a present field is empty.
    FieldList Compose() const;
    // Gives each field of list that is present but empty its blank value.
    void ApplyBlankValues(FieldList& list) const;

    FieldList& Fields() { return lists_[kFields]; }
    FieldList& Headers() { return lists_[kHeaders]; }
    FieldList& InitialValues() { return lists_[kInitialValues]; }
    FieldList& AlternateValues() { return lists_[kAlternateValues]; }
    FieldList& BlankValues() { return lists_[kBlankValues]; }
    // Control entries of the last external field file; nothing reads them.
    FieldList& ControlEntries() { return controlEntries_; }

private:
    FieldList lists_[5];
    FieldList controlEntries_;
};
