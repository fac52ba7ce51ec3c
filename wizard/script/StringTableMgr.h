#pragma once
#include "KvList.h"

#include <memory>
#include <string>

class KvStringTable;

// Every string table the script defined, in definition order, owned.
class StringTableMgr : public KvList {
public:
    StringTableMgr();
    ~StringTableMgr() override;

    static StringTableMgr& Instance();

    void Register(std::unique_ptr<KvStringTable> table);
    KvStringTable* TableAt(int index) const;
    void DeleteAll();
};

// The text for a message: the last entry with the number in the first
// "ENGL" table of the section; the built-in default when that table lacks
// it or there is none.
std::string GetTableString(const std::string& defaultText, std::int32_t number, const char* section);
