/*
 * Opens the program under test as plain data and decodes its resources for the tests. ReadDialog
 * fetches a template's bytes through ResourceBytes, and Parse walks them with a TemplateReader
 * whose ok flag, once cleared, stays cleared and becomes the template's valid. The lookups share
 * the one module handle that Wizard keeps, so the test arguments must be filled in before the
 * first of them.
 */
#include "ResourceModule.h"

#include "LanguageSetter.h"
#include "TestArguments.h"

#include <cstring>

HMODULE Wizard()
{
    // As a data file the program is mapped without running its entry point or resolving its
    // imports. The static is set once, so a failed load stays null for the whole run.
    static HMODULE module = LoadLibraryExA(TestArgument(0).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

namespace {
std::string Bytes(HRSRC found)
{
    if (!found)
        return "";
    HGLOBAL loaded = LoadResource(Wizard(), found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // Resource data has no terminator, so the length comes from SizeofResource, and zero bytes
    // inside are kept.
    return data ? std::string(static_cast<const char*>(data), SizeofResource(Wizard(), found)) : "";
}

const char* Id(int id) { return MAKEINTRESOURCEA(id); }

// Reads the parts of a template in order; every read stays inside it.
class TemplateReader {
public:
    explicit TemplateReader(const std::string& bytes) : b_(bytes) {}
    bool ok = true;
    unsigned Word()
    {
        // A short read clears ok and gives 0 without moving on, so Parse can read several fields
        // in a row and look at ok afterwards.
        if (at_ + 2 > b_.size()) {
            ok = false;
            return 0;
        }
        // Low byte first: 34 12 gives 0x1234. The casts keep bytes from 0x80 up from being
        // sign-extended.
        unsigned v = static_cast<unsigned char>(b_[at_]) | static_cast<unsigned char>(b_[at_ + 1]) << 8;
        at_ += 2;
        return v;
    }
    DWORD Dword()
    {
        // Read in its own statement because the operands of | have no fixed order of evaluation.
        DWORD low = Word();
        return low | static_cast<DWORD>(Word()) << 16;
    }
    short Short() { return static_cast<short>(Word()); }
    std::wstring Text()
    {
        std::wstring s;
        for (unsigned c = Word(); ok && c; c = Word())
            s += static_cast<wchar_t>(c);
        return s;
    }
    // A name or a number: 0 none, 0xFFFF then a number, else a text.
    std::wstring NameOrNumber(int* number)
    {
        *number = -1;
        if (at_ + 2 > b_.size()) {
            ok = false;
            return L"";
        }
        // Looks at the first word without moving on, since for a text it is already the first
        // character and Text must read it again.
        unsigned first = static_cast<unsigned char>(b_[at_]) | static_cast<unsigned char>(b_[at_ + 1]) << 8;
        if (first == 0) {
            at_ += 2;
            return L"";
        }
        if (first == 0xFFFF) {
            at_ += 2;
            *number = static_cast<int>(Word());
            return L"";
        }
        return Text();
    }
    void Skip(std::size_t n) { at_ += n; }
    // Rounds up to a multiple of four from the template's start: 5 becomes 8, and 8 stays 8.
    void AlignDword() { at_ = (at_ + 3) & ~std::size_t(3); }

private:
    // Only a reference, so the bytes must outlive the reader.
    const std::string& b_;
    std::size_t at_ = 0;
};

DialogTemplate Parse(const std::string& bytes)
{
    DialogTemplate d;
    TemplateReader r(bytes);
    // An empty resource gives 0 for the first word and leaves here with valid still false.
    if (r.Word() != 1 || r.Word() != 0xFFFF)
        return d;   // not an extended template
    r.Dword();      // help id
    r.Dword();      // extended style
    d.style = r.Dword();
    unsigned count = r.Word();
    r.Short();
    r.Short();
    d.cx = r.Short();
    d.cy = r.Short();
    int number;
    r.NameOrNumber(&number);   // menu
    r.NameOrNumber(&number);   // class
    d.caption = Utf8(r.Text());
    // The font fields are present only with this style; reading them without it would eat into the
    // first item.
    if (d.style & DS_SETFONT) {
        d.fontSize = r.Word();
        r.Word();
        r.Skip(2);
        d.face = Utf8(r.Text());
    }
    for (unsigned i = 0; i < count && r.ok; ++i) {
        r.AlignDword();
        DialogItem item;
        r.Dword();   // help id
        r.Dword();   // extended style
        item.style = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        // The id is a full 32 bits here, so 0xFFFFFFFF, the usual id of an unnamed static, becomes
        // -1.
        item.id = static_cast<int>(static_cast<LONG>(r.Dword()));
        r.NameOrNumber(&item.classAtom);
        if (item.classAtom < 0)
            item.classAtom = 0;
        item.text = Utf8(r.NameOrNumber(&item.textOrdinal));
        r.Skip(r.Word());
        d.items.push_back(item);
    }
    d.valid = r.ok;
    return d;
}
}  // namespace

const DialogItem* DialogTemplate::Item(int id) const
{
    for (const auto& i : items)
        if (i.id == id)
            return &i;
    return nullptr;
}

std::string ResourceBytes(const char* type, const char* name)
{
    return Wizard() ? Bytes(FindResourceA(Wizard(), name, type)) : "";
}

std::string ResourceBytes(const char* type, int id) { return ResourceBytes(type, Id(id)); }

bool HasResource(const char* type, const char* name)
{
    return Wizard() && FindResourceA(Wizard(), name, type) != nullptr;
}

bool HasResource(const char* type, int id) { return HasResource(type, Id(id)); }

std::string ResString(int id)
{
    char buffer[4100] = {};
    int n = Wizard() ? LoadStringA(Wizard(), static_cast<UINT>(id), buffer, sizeof buffer) : 0;
    return std::string(buffer, n > 0 ? n : 0);
}

std::vector<std::string> Lines(const std::string& text)
{
    // Starts with one line, so an empty text gives one empty line, and "a\nb\n" gives three, the
    // last one empty.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return "";
    // The first call only counts the bytes and the second writes them. With the length given, no
    // terminator is added or counted.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

DialogTemplate ReadDialog(int id) { return Parse(ResourceBytes(MAKEINTRESOURCEA(5), id)); }

DialogTemplate ReadDialog(const char* name) { return Parse(ResourceBytes(MAKEINTRESOURCEA(5), name)); }

const std::vector<LanguageCase>& Languages()
{
    static const std::vector<LanguageCase> languages = {
        {"EN", "English"}, {"FR", "French"}, {"DE", "German"}, {"IT", "Italian"}, {"ES", "Spanish"}, {"PT", "Portuguese"},
    };
    return languages;
}

int Shifted(const char* code, int base)
{
    // The wizard's own rule for moving an id to a language's resources.
    LanguageSetter language;
    language.SetLanguage(code);
    return language.Shift(base);
}
