/*
 * Keeps the lists of one registration and composes three of them into a single new list, leaving
 * the stored ones unchanged.
 */
#include "RegistrationRecord.h"

FieldList& RegistrationRecord::GetList(int number)
{
    if (number < 0 || number > kBlankValues)
        number = kFields;
    return lists_[number];
}

bool RegistrationRecord::SetRecordValue(char kind, const char* tag, const char* chars, std::size_t count)
{
    int number;
    // No letter leads to the alternate values; those are reached through GetList or
    // AlternateValues.
    switch (kind) {
    case 'U': number = kFields; break;
    case 'H': number = kHeaders; break;
    case 'P': number = kInitialValues; break;
    case 'B': number = kBlankValues; break;
    default: return false;
    }
    lists_[number].Set(tag, chars, count);
    return true;
}

FieldList RegistrationRecord::Compose() const
{
    FieldList composed = lists_[kFields];
    composed.Merge(lists_[kAlternateValues]);
    // Blanks come last, so they also fill a field that an alternate value has emptied: CITY Rome,
    // alternate empty, blank None composes to None.
    ApplyBlankValues(composed);
    return composed;
}

void RegistrationRecord::ApplyBlankValues(FieldList& list) const
{
    const FieldList& blanks = lists_[kBlankValues];
    for (int i = 0; i < blanks.Count(); ++i) {
        const Field& blank = blanks.At(i);
        Field* f = list.Find(blank.Tag());
        // A tag missing from the list is not added.
        if (f && f->Length() == 0)
            f->Assign(blank.Chars(), blank.Length());
    }
}
