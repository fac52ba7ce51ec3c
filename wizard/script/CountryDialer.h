#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ScriptEnvironment;

// A drop-down list the access-number table fills: emptied, then given its
// items in order (the list sorts them itself when it is styled to).
class ComboList {
public:
    virtual ~ComboList() = default;
    virtual void ResetContent() = 0;
    virtual void AddString(const std::string& text) = 0;
};

// The X.25 network's access numbers by country and city, read from the
// text resource "X25NUMS" (followed by the language's two letters for a
// language other than English): one line per number, country, city and
// number separated by tabs.
class CountryDialer {
public:
    struct Entry {
        char country[30];
        char city[30];
        char number[20];
    };
    static constexpr std::uint16_t kGrowBy = 100;
    // The count is 16-bit; a table longer than this keeps its first lines.
    static constexpr std::uint16_t kMaxEntries = 65500;

    // resources may be null: the table then stays empty.
    explicit CountryDialer(ScriptEnvironment* resources);
    virtual ~CountryDialer() = default;
    CountryDialer(const CountryDialer&) = delete;
    CountryDialer& operator=(const CountryDialer&) = delete;

    // Parses one table line into a new entry.
    virtual void AddLine(const char* text);
    // column: 1 = city, 2 = number, anything else = country. An empty filter
    // lets every entry through; a text equal to the one added just before
    // is left out, so a sorted table lists each country and city once.
    virtual void FillCombo(int column, int ignored, const std::string& countryFilter,
                           const std::string& cityFilter, ComboList* combo);
    // Reads the table resource for the current language.
    virtual void Load();
    // A fresh, empty entry at the end; null when the table is full.
    virtual Entry* NewEntry();

    // Two letters; "EN" is the default table. An empty code changes nothing.
    void SetLanguage(const std::string& code);

    // The texts FillCombo would add, in order.
    std::vector<std::string> Column(int column, const std::string& countryFilter, const std::string& cityFilter) const;
    std::uint16_t Count() const { return count_; }
    std::uint16_t Capacity() const { return capacity_; }
    const Entry& At(std::uint16_t index) const { return entries_[index]; }
    const char* Language() const { return language_; }
    // Parses a whole table as the resource holds it, adding its entries.
    void LoadText(const char* data, std::size_t size);

private:
    std::unique_ptr<Entry[]> entries_;
    std::uint16_t count_ = 0;
    std::uint16_t capacity_ = 0;
    char language_[3] = {0, 0, 0};
    ScriptEnvironment* resources_;
};
