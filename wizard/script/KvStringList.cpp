/*
 * Stores each text as a heap string whose address is an element of the base list. The base moves
 * only addresses, so this class must delete the strings itself before their slots go. Reading goes
 * through Item, which gives null for an index out of range.
 */
#include "KvStringList.h"

#include "KvInStream.h"
#include "TextRoutines.h"

#include <algorithm>
#include <cstring>

KvStringList::KvStringList() : KvList(sizeof(std::string*)) {}

KvStringList::KvStringList(KvInStream& in) : KvStringList()
{
    name_ = in.ReadWord(51);
    in.GetLine(1000);
    // The '>' is only peeked at, so it stays in the source for the interpreter's search for the
    // next command.
    while (in.Good() && !in.AtEnd() && in.Peek() != '>') {
        std::string item = DecodeListEscapes(in.GetLine(1000));
        // Blank lines add nothing; a line holding just "_" is how a script asks for an empty item.
        if (item.empty())
            continue;
        AddItem(item == "_" ? std::string() : item);
    }
}

KvStringList::~KvStringList()
{
    RemoveAll();
}

std::string* KvStringList::Item(int index) const
{
    std::string* p = nullptr;
    return GetAt(index, &p) ? p : nullptr;
}

void KvStringList::AddText(const std::string& text)
{
    if (!text.empty())
        AddItem(text);
}

void KvStringList::AddItem(const std::string& text)
{
    // The unique_ptr keeps the string until Add has stored its address; if growing the list
    // throws, the string is still freed.
    auto item = std::make_unique<std::string>(text);
    std::string* raw = item.get();
    Add(&raw);
    item.release();
}

void KvStringList::GetItemText(int index, char* buffer, std::size_t size) const
{
    if (size == 0)
        return;
    std::string* p = Item(index);
    // One byte is kept for the terminator: "HELLO" into a buffer of 4 gives "HEL".
    std::size_t n = p ? std::min(p->size(), size - 1) : 0;
    if (n)
        std::memcpy(buffer, p->data(), n);
    buffer[n] = '\0';
}

std::string KvStringList::GetItemText(int index) const
{
    std::string* p = Item(index);
    return p ? *p : std::string();
}

void KvStringList::SetItem(int index, const std::string& text)
{
    if (std::string* p = Item(index))
        *p = text;
}

void KvStringList::RemoveAt(int index, int n)
{
    for (int i = index; i < index + n && i < GetCount(); ++i)
        delete Item(i);
    KvList::RemoveAt(index, n);
}

void KvStringList::RemoveAll()
{
    for (int i = 0; i < GetCount(); ++i)
        delete Item(i);
    KvList::RemoveAll();
}

std::string DecodeListEscapes(const std::string& text)
{
    std::string out = text;
    UnescapeText(out);
    // A zero byte ends the item, as it would a C string.
    std::size_t nul = out.find('\0');
    if (nul != std::string::npos)
        out.resize(nul);
    return out;
}
