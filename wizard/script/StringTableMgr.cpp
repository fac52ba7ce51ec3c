/*
 * Keeps the process's one list of string tables and answers message lookups from it. The list
 * holds raw pointers that it owns: Register takes a table over, and DeleteAll frees each one
 * before emptying the list. GetTableString walks the list from the front and falls back to the
 * caller's text.
 */
#include "StringTableMgr.h"

#include "Field.h"
#include "KvStringTable.h"

StringTableMgr::StringTableMgr() : KvList(sizeof(KvStringTable*)) {}

StringTableMgr::~StringTableMgr()
{
    DeleteAll();
}

StringTableMgr& StringTableMgr::Instance()
{
    static StringTableMgr instance;
    return instance;
}

void StringTableMgr::Register(std::unique_ptr<KvStringTable> table)
{
    KvStringTable* raw = table.get();
    Add(&raw);
    table.release();
}

KvStringTable* StringTableMgr::TableAt(int index) const
{
    KvStringTable* t = nullptr;
    return GetAt(index, &t) ? t : nullptr;
}

void StringTableMgr::DeleteAll()
{
    for (int i = 0; i < GetCount(); ++i)
        delete TableAt(i);
    // The pointers dangle after the deletes, so the list is emptied at once; the destructor's
    // later call then finds nothing to free twice.
    RemoveAll();
}

std::string GetTableString(const std::string& defaultText, std::int32_t number, const char* section)
{
    const StringTableMgr& mgr = StringTableMgr::Instance();
    for (int i = 0; i < mgr.GetCount(); ++i) {
        const KvStringTable* t = mgr.TableAt(i);
        if (SameTag(t->Section(), section) && SameTag(t->Language(), "ENGL")) {
            // Only the section's first table counts: a later one never
            // fills in what the first lacks.
            std::string text;
            return t->Lookup(number, &text) ? text : defaultText;
        }
    }
    return defaultText;
}
