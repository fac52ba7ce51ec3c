#include "KvStringTable.h"

#include "KvInStream.h"

#include <cstring>

namespace {
void CopyTag(char* dst, const std::string& word)
{
    std::memset(dst, 0, 4);
    std::memcpy(dst, word.data(), word.size() < 4 ? word.size() : 4);
}
}  // namespace

KvStringTable::KvStringTable(const char* section, const char* language) : numbers_(sizeof(std::int32_t))
{
    CopyTag(section_, std::string(section, strnlen(section, 4)));
    CopyTag(language_, std::string(language, strnlen(language, 4)));
}

KvStringTable::KvStringTable(KvInStream& in) : numbers_(sizeof(std::int32_t))
{
    CopyTag(section_, in.ReadWord(51));
    CopyTag(language_, in.ReadWord(51));
    in.GetLine(200);
    while (in.Good()) {
        // Blank lines between entries, or before the next command, end
        // nothing: only a '>' or the end of the data does.
        in.SkipWhite();
        if (in.AtEnd() || in.Peek() == '>')
            break;
        std::int32_t number = in.ReadNumber();
        if (in.Failed())
            break;
        // The text starts right after the number's last digit.
        std::string text = in.AtEnd() ? std::string() : in.GetLine(200);
        if (!text.empty())
            Add(number, text);
    }
}

void KvStringTable::Add(std::int32_t number, const std::string& text)
{
    numbers_.Add(&number);
    texts_.AddItem(text);
}

bool KvStringTable::Lookup(std::int32_t number, std::string* text) const
{
    for (int i = numbers_.GetCount() - 1; i >= 0; --i) {
        std::int32_t n = 0;
        numbers_.GetAt(i, &n);
        if (n == number) {
            if (text)
                *text = texts_.GetItemText(i);
            return true;
        }
    }
    return false;
}
