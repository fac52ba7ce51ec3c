// The country dialer built by its script line on real windows: its four
// children where they belong, the cascade from country to number, its
// value in the record, and its enabling with the modem method.
#include "CtryDialerWind.h"
#include "ElementTestSupport.h"
#include "KvCombo.h"
#include "KvEdit.h"
#include "ModemPage.h"
#include "RegWind.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// The element commands with a host window as their container, reading
// the script in the given language.
struct DialerHost : ScriptedHost {
    explicit DialerHost(const char* language) { interpreter.SetLanguage(language); }
    CtryDialerWind* Make(const std::string& line)
    {
        Run(">" + line + "\n");
        return host.GetChildren().empty() ? nullptr : dynamic_cast<CtryDialerWind*>(host.GetChildren().back());
    }
};

const char* kLine = "COUNTRYDIALER _CAL 145 55 160 240 1234 0";

Texts Items(KvCombo* list)
{
    Texts items;
    const int n = list->EntryCount();
    for (int i = 0; i < n; ++i) {
        char text[256] = "";
        SendMessageA(list->Hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// The user picks an entry: the list selects it and tells its parent.
void Choose(KvCombo* list, int index)
{
    HWND h = list->Hwnd();
    SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

RECT RectIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string ClassOf(HWND h)
{
    char name[64] = "";
    GetClassNameA(h, name, sizeof name);
    return name;
}

std::string TagOf(HWND h)
{
    const UINT_PTR packed = reinterpret_cast<UINT_PTR>(GetPropA(h, kTagProperty));
    std::string tag;
    for (int i = 0; i < 4; ++i)
        tag += static_cast<char>((packed >> (8 * i)) & 0xff);
    return tag;
}

TEST(CtryDialerWind, ItsChildrenHaveTheirIdsTagsPlacesAndStyles)
{
    DialerHost h("EN");
    CtryDialerWind* dialer = h.Make(kLine);
    ASSERT_NE(nullptr, dialer);
    RECT own = RectIn(dialer->Hwnd(), h.host.Hwnd());
    EXPECT_EQ(145, own.left);
    EXPECT_EQ(55, own.top);
    EXPECT_EQ(160, own.right - own.left);
    EXPECT_EQ(240, own.bottom - own.top);
    EXPECT_EQ(1234, GetDlgCtrlID(dialer->Hwnd()));
    EXPECT_EQ("_CAL", TagOf(dialer->Hwnd()));
    ASSERT_EQ(4, dialer->CountChildren());

    // The system moves WS_VSCROLL from the combo box to its list.
    const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
    const int tops[3] = {0, 26, 52};
    for (int i = 0; i < 3; ++i) {
        HWND list = dialer->List(static_cast<CtryDialerWind::Level>(i))->Hwnd();
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(dialer->Hwnd(), GetParent(list));
        EXPECT_EQ(i + 1, GetDlgCtrlID(list)) << i;
        EXPECT_EQ("CtMn", TagOf(list)) << i;
        EXPECT_STRCASEEQ("ComboBox", ClassOf(list).c_str());
        EXPECT_EQ(listStyle, static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE)) & (listStyle | CBS_DROPDOWN)) << i;
        RECT r = RectIn(list, dialer->Hwnd());
        EXPECT_EQ(0, r.left) << i;
        EXPECT_EQ(tops[i], r.top) << i;
        EXPECT_EQ(160, r.right) << i;
        // The closed box and the list under it together are 120 pixels
        // high (the dropped rectangle here is the list's own height).
        RECT dropped = {}, closed = {};
        SendMessageA(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        GetWindowRect(list, &closed);
        EXPECT_EQ(120, (closed.bottom - closed.top) + (dropped.bottom - dropped.top)) << i;
    }
    HWND field = dialer->NumberField()->Hwnd();
    EXPECT_EQ(4, GetDlgCtrlID(field));
    EXPECT_EQ("-Fnl", TagOf(field));
    EXPECT_STRCASEEQ("Edit", ClassOf(field).c_str());
    const DWORD fieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER;
    EXPECT_EQ(fieldStyle, static_cast<DWORD>(GetWindowLongA(field, GWL_STYLE)) & (fieldStyle | ES_MULTILINE));
    EXPECT_NE(0, GetWindowLongA(field, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT r = RectIn(field, dialer->Hwnd());
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(122, r.top);
    EXPECT_EQ(160, r.right);
    EXPECT_EQ(142, r.bottom);
}

TEST(CtryDialerWind, ChoosingRefillsTheListsBelowAndTheNumber)
{
    DialerHost h("EN");
    CtryDialerWind* d = h.Make(kLine);
    ASSERT_NE(nullptr, d);
    KvCombo* country = d->List(CtryDialerWind::kCountry);
    KvCombo* city = d->List(CtryDialerWind::kCity);
    KvCombo* number = d->List(CtryDialerWind::kNumber);
    EXPECT_EQ((Texts{"USA-Canada", "Austria", "Belgium"}), Items(country));
    EXPECT_EQ((Texts{"Toll Free", "Direct"}), Items(city));
    EXPECT_EQ((Texts{"18005550127"}), Items(number));
    EXPECT_EQ("18005550127", d->Value());
    d->SetValue("999");   // never filled from the record
    EXPECT_EQ("18005550127", d->Value());

    Choose(country, 1);
    EXPECT_EQ((Texts{"Graz", "Vienna"}), Items(city));
    EXPECT_EQ((Texts{"(43) 316 5550101"}), Items(number));
    EXPECT_EQ("(43) 316 5550101", d->Value());
    Choose(city, 1);
    EXPECT_EQ("Austria", country->Text());
    EXPECT_EQ((Texts{"(43) 1 5550102", "(43) 1 5550103"}), Items(number));
    EXPECT_EQ("(43) 1 5550102", d->Value());
    // Another number of the city becomes the number to call.
    Choose(number, 1);
    EXPECT_EQ("(43) 1 5550103", number->Text());
    EXPECT_EQ("(43) 1 5550103", d->Value());
    Choose(number, 0);
    EXPECT_EQ("(43) 1 5550102", d->Value());
    // What the user types is the value.
    d->NumberField()->SetText("0 12 34");
    EXPECT_EQ("0 12 34", d->Value());

    // Each choice climbs to the page as a list choice.
    EXPECT_EQ(4, h.host.Count(kEventListChoice));
}

TEST(CtryDialerWind, TheLanguageChoosesTheTable)
{
    DialerHost german("DE");
    CtryDialerWind* d = german.Make(kLine);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ((Texts{"Deutschland"}), Items(d->List(CtryDialerWind::kCountry)));
    EXPECT_EQ("(49) 30 5550105", d->Value());

    // No table for the language: empty lists, and the user may still type.
    DialerHost french("FR");
    d = french.Make(kLine);
    ASSERT_NE(nullptr, d);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, d->List(static_cast<CtryDialerWind::Level>(i))->EntryCount());
    EXPECT_EQ("", d->Value());
    d->NumberField()->SetText("5550199");
    EXPECT_EQ("5550199", d->Value());
}

TEST(CtryDialerWind, OnTheModemPageItIsEnabledOnlyWithTheModemMethod)
{
    Wizard z(">WIND T 0 0 400 300 0x200 T\n"
             ">MODEMPAGE -REG 0 0 400 300 1 _\n"
             ">SETPHONES 18005550127 6135550127\n"
             ">GROUP ;MTH 0 0 100 60 2 0x101\n"
             "\t>RADIOBUTTON ;FTP 0 0 80 20 3 0 2 ;FTP\n"
             "\t>RADIOBUTTON ;MDR 0 25 80 20 4 0 2 ;MDR\n"
             ">ENDGROUP\n"
             ">BASICGROUP -HID 110 0 280 260 7 0x20000\n"
             "\t>COUNTRYDIALER _CAL 66 0 198 146 1611 0\n"
             ">ENDGROUP\n"
             ">END\n");
    auto* page = dynamic_cast<ModemPage*>(z.w().Page(0));
    ASSERT_NE(nullptr, page);
    auto* d = dynamic_cast<CtryDialerWind*>(z.Tag("_CAL"));
    ASSERT_NE(nullptr, d);
    std::vector<HWND> windows = {d->Hwnd(), d->NumberField()->Hwnd()};
    for (int i = 0; i < 3; ++i)
        windows.push_back(d->List(static_cast<CtryDialerWind::Level>(i))->Hwnd());
    auto enabled = [&windows](bool expected) {
        for (HWND w : windows)
            EXPECT_EQ(expected, IsWindowEnabled(w) != FALSE) << TagOf(w) << " " << GetDlgCtrlID(w);
    };

    SendMessageA(z.Hwnd(";FTP"), BM_CLICK, 0, 0);
    enabled(false);
    SendMessageA(z.Hwnd(";MDR"), BM_CLICK, 0, 0);
    enabled(true);
    SendMessageA(z.Hwnd(";FTP"), BM_CLICK, 0, 0);
    enabled(false);

    // Leaving the page: the number under the dialer's tag, and the lists'
    // texts under theirs, the number list's last.
    SendMessageA(z.Hwnd(";MDR"), BM_CLICK, 0, 0);
    Choose(d->List(CtryDialerWind::kCountry), 2);
    z.w().CollectPage(false);
    EXPECT_EQ("(32) 2 5550104", z.Field("_CAL"));
    EXPECT_EQ("(32) 2 5550104", z.Field("CtMn"));
    EXPECT_FALSE(z.w().Record().Fields().Find("-Fnl"));
}

}  // namespace
