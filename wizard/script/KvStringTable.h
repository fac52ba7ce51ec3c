#pragma once
#include "KvList.h"
#include "KvStringList.h"

#include <string>

class KvInStream;

// Numbered message texts of one section and language, as STRINGTABLE
// defines them.
class KvStringTable {
public:
    KvStringTable(const char* section, const char* language);
    // Reads a STRINGTABLE after its keyword.
    explicit KvStringTable(KvInStream& in);

    const char* Section() const { return section_; }
    const char* Language() const { return language_; }
    void Add(std::int32_t number, const std::string& text);
    // The last entry with the number; false when there is none.
    bool Lookup(std::int32_t number, std::string* text) const;
    int GetCount() const { return numbers_.GetCount(); }

private:
    char section_[4];
    char language_[4];
    KvList numbers_;
    KvStringList texts_;
};
