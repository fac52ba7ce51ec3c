/*
 * Builds the dialer from three combo boxes and an edit field, and keeps each list in step with the
 * choices above it. A list choice arrives in OnEvent, which finds the list's level and calls
 * Refresh; that refills the lower lists from the table and copies the number into the field.
 * GetValue reads only that field, so what the user typed there counts until the next list choice
 * overwrites it.
 */
#include "CtryDialerWind.h"

#include "KvCombo.h"
#include "KvEdit.h"
#include "ElementCommands.h"
#include "ScriptInterpreter.h"

#include <cstdio>
#include <memory>

namespace {

// The combo box's own window as the table fills it.
class ComboWindowList : public ComboList {
public:
    explicit ComboWindowList(HWND window) : window_(window) {}
    void ResetContent() override { SendMessageA(window_, CB_RESETCONTENT, 0, 0); }
    void AddString(const std::string& text) override
    {
        SendMessageA(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

private:
    HWND window_;
};

struct ChildPlace {
    int top, bottom;
};
// The lists' heights are those of the opened lists.
const ChildPlace kListPlaces[3] = {{0, 120}, {26, 146}, {52, 172}};
// Lies within the opened area of the third list (52 to 172), which drops over the field.
const ChildPlace kNumberPlace = {122, 142};

}  // namespace

CtryDialerWind::CtryDialerWind(KvInStream& in, KvWind* parent, ScriptEnvironment* resources,
                               const std::string& language)
    : CtryDialerWind(ReadLine(in), parent, resources, language)
{
}

ElementLine CtryDialerWind::ReadLine(KvInStream& in)
{
    ElementLine line = KvBasicWindow::ReadLine(in);
    line.flags = static_cast<unsigned>(in.ReadNumber());
    return line;
}

CtryDialerWind::CtryDialerWind(const ElementLine& line, KvWind* parent, ScriptEnvironment* resources,
                               const std::string& language)
    : KvBasicWindow(line, parent), table(resources)
{
    SetFlags(line.flags);
    if (!language.empty())
        table.SetLanguage(language);

    // Stays zero without a window, giving the children a right edge of 0.
    RECT client = {};
    if (Handle())
        GetClientRect(Handle(), &client);
    for (int i = 0; i < 3; ++i) {
        KRect place;
        place.top = kListPlaces[i].top;
        place.bottom = kListPlaces[i].bottom;
        place.right = client.right;
        // The lists take ids 1 to 3, so kNumberFieldId continues with 4.
        lists[i] = AddChild(std::make_unique<KvCombo>(this, place, i + 1));
        lists[i]->SetTag(kListTag);
    }
    KRect place;
    place.top = kNumberPlace.top;
    place.bottom = kNumberPlace.bottom;
    place.right = client.right;
    numberField = AddChild(std::make_unique<KvEdit>(this, place, kNumberFieldId));
    numberField->SetTag(kNumberTag);

    if (HWND h = lists[kCountry]->Hwnd()) {
        ComboWindowList countries(h);
        table.FillCombo(kCountry, 0, "", "", &countries);
    }
    // Must come before Refresh, which looks up the cities by the country list's current text.
    lists[kCountry]->SetState(0);
    Refresh(kCountry);
}

void CtryDialerWind::Refresh(int level)
{
    std::string texts[3];
    for (int i = 0; i < 3; ++i)
        texts[i] = lists[i]->Text();
    // Works downwards because each list depends on those above: a new country (level 0) refills
    // the cities, then the numbers; a new city (level 1) only the numbers; a number (level 2)
    // skips the loop.
    for (int m = level + 1; m <= kNumber; ++m) {
        HWND h = lists[m]->Hwnd();
        if (!h)
            continue;
        ComboWindowList list(h);
        table.FillCombo(m, 0, texts[kCountry], m == kNumber ? texts[kCity] : std::string(), &list);
        SendMessageA(h, CB_SETCURSEL, 0, 0);
        // Read again after the refill, so that the numbers are looked up for the newly selected
        // city and not the previous one.
        texts[m] = lists[m]->Text();
        if (m == kNumber)
            numberField->SetText(texts[m].c_str());
    }
    // A number picked from the list is the number to call; the user may
    // still edit it in the field.
    if (level == kNumber)
        numberField->SetText(texts[kNumber].c_str());
}

char* CtryDialerWind::GetValue(char* buffer, int size)
{
    // Cuts a long number to size - 1 characters plus the terminator: size 5 turns "5551234" into
    // "5551". With size 0 or less the buffer stays untouched.
    if (size > 0)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", numberField->Text().c_str());
    return buffer;
}

void CtryDialerWind::SetValue(const char*) {}

long CtryDialerWind::OnEvent(KvWind* source, int code, long argument)
{
    if (code == kEventStateChanged)
        return 0;
    if (code == kEventListChoice)
        for (int i = 0; i < 3; ++i)
            if (source == lists[i]) {
                Refresh(i);
                break;
            }
    // List choices come here too, after the refresh, so the base class still handles them.
    return KvWind::OnEvent(source, code, argument);
}

void CtryDialerWind::SetFont(KvFont* font)
{
    for (KvCombo* list : lists)
        list->SetFont(font);
    numberField->SetFont(font);
}

void CtryDialerWind::EnableAll(bool enable)
{
    Enable(enable);
    for (KvCombo* list : lists)
        list->Enable(enable);
    numberField->Enable(enable);
}

void RegisterCountryDialerCommand(ScriptInterpreter& interpreter, ElementBuild* build)
{
    interpreter.RegisterCommand("COUNTRYDIALER", [build](ScriptInterpreter& s) {
        // The window may be made after this command returns, so the build and the environment must
        // outlive the waiting steps.
        MakeElement<CtryDialerWind>(s, *build, true, NothingMore(), &s.Environment(), s.Language());
    });
}
