#pragma once
#include "CountryDialer.h"
#include "KvBasicWindow.h"

#include <string>

class KvCombo;
class KvEdit;
class ScriptEnvironment;

// The access-number chooser (COUNTRYDIALER): a country list, the cities of
// that country, the numbers of that city, and the number to call, which
// the user may edit. Its value is that number.
class CtryDialerWind : public KvBasicWindow {
public:
    enum Level { kCountry = 0, kCity = 1, kNumber = 2 };
    static constexpr const char* kListTag = "CtMn";
    static constexpr const char* kNumberTag = "-Fnl";
    static constexpr int kNumberFieldId = 4;

    // Reads tag x y w h id flags. resources holds the access-number tables;
    // language: the page script's two letters ("EN" or empty: the default
    // table).
    CtryDialerWind(KvInStream& in, KvWind* parent, ScriptEnvironment* resources, const std::string& language);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    CtryDialerWind(const ElementLine& line, KvWind* parent, ScriptEnvironment* resources,
                   const std::string& language);

    char* GetValue(char* buffer, int size) override;
    // The control is never filled from the record.
    void SetValue(const char* text) override;
    long OnEvent(KvWind* source, int code, long argument) override;
    void SetFont(KvFont* font) override;
    // The control's own window, its three lists and the number field.
    virtual void EnableAll(bool enable);

    KvCombo* List(Level level) const { return lists[level]; }
    KvEdit* NumberField() const { return numberField; }
    const CountryDialer& Table() const { return table; }

private:
    // Refills the lists below the one chosen (level), each on its first
    // entry, and puts the number now chosen into the number field.
    void Refresh(int level);

    KvCombo* lists[3] = {};          // children, owned through the element tree
    KvEdit* numberField = nullptr;   // a child as well
    CountryDialer table;
};

class ScriptInterpreter;
struct ElementBuild;
// COUNTRYDIALER tag x y w h id flags: the dialer in the current container,
// with the reader's language, in the current font.
void RegisterCountryDialerCommand(ScriptInterpreter& interpreter, ElementBuild* build);
