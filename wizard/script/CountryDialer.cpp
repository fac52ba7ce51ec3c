#include "CountryDialer.h"

#include "ScriptEnvironment.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies text up to one of the stop characters (or its end) into a field of
// width bytes, cut to width - 1 characters; returns where it stopped.
const char* ReadField(const char* text, const char* stops, char* field, std::size_t width)
{
    std::size_t n = 0;
    while (*text && !std::strchr(stops, *text)) {
        // Characters past the width are still stepped over, so an overlong field is cut without
        // shifting the fields after it.
        if (n + 1 < width)
            field[n++] = *text;
        ++text;
    }
    field[n] = 0;
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

}  // namespace

CountryDialer::CountryDialer(ScriptEnvironment* resources) : resources_(resources)
{
    // During construction this call reaches this class's own Load, even if a derived class
    // overrides it.
    Load();
}

CountryDialer::Entry* CountryDialer::NewEntry()
{
    // Tested before growing, because capacity is 16-bit: it reaches 65500 in steps of 100, and one
    // more step to 65600 would wrap to 64.
    if (count_ >= kMaxEntries)
        return nullptr;
    if (count_ == capacity_) {
        const std::uint16_t grown = static_cast<std::uint16_t>(capacity_ + kGrowBy);
        std::unique_ptr<Entry[]> bigger(new Entry[grown]);
        if (count_ > 0)
            std::memcpy(bigger.get(), entries_.get(), sizeof(Entry) * count_);
        // Growing moves the records, so an Entry pointer from an earlier call is invalid from here
        // on. The byte copy works because an Entry is only character arrays.
        entries_ = std::move(bigger);
        capacity_ = grown;
    }
    Entry* entry = &entries_[count_++];
    // The new array is not initialised; zeroing makes fields missing from a line read as empty
    // strings.
    std::memset(entry, 0, sizeof *entry);
    return entry;
}

void CountryDialer::AddLine(const char* text)
{
    Entry* entry = NewEntry();
    if (!entry || !text)
        return;
    // A carriage return before the line end is tolerated: it ends a field.
    text = ReadField(text, "\t\r\n", entry->country, sizeof entry->country);
    if (*text == '\t')
        ++text;
    // Tabs count as blanks here, so several tabs between country and city act as one:
    // "France\t\tParis\t123" still gives the city Paris.
    while (IsBlank(*text))
        ++text;
    text = ReadField(text, "\t\r\n", entry->city, sizeof entry->city);
    if (*text == '\t')
        ++text;
    ReadField(text, "\t\r\n", entry->number, sizeof entry->number);
}

void CountryDialer::LoadText(const char* data, std::size_t size)
{
    if (!data || size == 0)
        return;
    // Every byte counts, so a table whose last line has no line end keeps
    // its last number whole; a zero byte ends the table.
    std::string buffer(data, size);
    buffer.resize(std::strlen(buffer.c_str()));
    std::size_t start = 0;
    while (start < buffer.size()) {
        std::size_t end = buffer.find('\n', start);
        if (end == std::string::npos)
            end = buffer.size();
        std::string line = buffer.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty()) {
            if (count_ >= kMaxEntries)
                return;
            AddLine(line.c_str());
        }
        start = end + 1;
    }
}

void CountryDialer::Load()
{
    if (!resources_)
        return;
    const char* data = nullptr;
    std::size_t size = 0;
    if (!resources_->FindTextResource(std::string("X25NUMS") + language_, &data, &size))
        return;
    LoadText(data, size);
}

void CountryDialer::SetLanguage(const std::string& code)
{
    if (code.empty())
        return;
    // Emptied before loading, so a language without a resource ends with an empty table and not
    // with the previous language's numbers.
    entries_.reset();
    count_ = 0;
    capacity_ = 0;
    char letters[3] = {0, 0, 0};
    // Only the first two characters count, with ASCII letters raised: "fr-CA" becomes "FR".
    for (std::size_t i = 0; i < 2 && i < code.size(); ++i)
        letters[i] = static_cast<char>(code[i] >= 'a' && code[i] <= 'z' ? code[i] - 'a' + 'A' : code[i]);
    // English is kept as an empty suffix, so Load then asks for plain "X25NUMS".
    if (std::strcmp(letters, "EN") == 0)
        letters[0] = letters[1] = 0;
    std::memcpy(language_, letters, sizeof language_);
    Load();
}

std::vector<std::string> CountryDialer::Column(int column, const std::string& countryFilter,
                                               const std::string& cityFilter) const
{
    std::vector<std::string> texts;
    for (std::uint16_t i = 0; i < count_; ++i) {
        const Entry& entry = entries_[i];
        if (!countryFilter.empty() && countryFilter != entry.country)
            continue;
        if (!cityFilter.empty() && cityFilter != entry.city)
            continue;
        const char* text = column == 1 ? entry.city : column == 2 ? entry.number : entry.country;
        // Compared with the last text kept, not with the previous record, so records dropped by a
        // filter do not break a run of equal texts. Paris, Lyon, Paris stays three items.
        if (!texts.empty() && texts.back() == text)
            continue;
        texts.emplace_back(text);
    }
    return texts;
}

void CountryDialer::FillCombo(int column, int, const std::string& countryFilter, const std::string& cityFilter,
                              ComboList* combo)
{
    // With no records the list keeps the items it already has.
    if (!combo || count_ == 0)
        return;
    combo->ResetContent();
    for (const std::string& text : Column(column, countryFilter, cityFilter))
        combo->AddString(text);
}
