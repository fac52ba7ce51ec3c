/*
 * Drives the wizard's window from outside, one page at a time: fill the fields, click Next, let
 * the window settle, and take the next page's tag being visible as proof of the move. The steps
 * follow the order of the pages, and a check that fails ends the walk with its reason in *why. The
 * date in PRDT goes in by remote command instead of through its control.
 */
#include "ShippedWizardWalk.h"

#include "UiDriver.h"
#include "WizardHookClient.h"

#include <utility>
#include <vector>

HWND ShownElement(UiDriver& ui, HWND wizard, const char* tag)
{
    // Hidden elements with the same tag are passed over and the first visible match wins; null
    // means none is shown.
    for (HWND w : ui.Children(wizard))
        if (ui.TagOf(w) == tag && ui.IsVisible(w))
            return w;
    return nullptr;
}

namespace {

// Next, and whether the page it should lead to is shown; a refusal's box
// text goes into *why.
bool Next(UiDriver& ui, HWND wizard, const char* page, std::string* why)
{
    ui.Click(ShownElement(ui, wizard, "-NEX"));
    ui.Settle();
    if (ShownElement(ui, wizard, page))
        return true;
    *why = std::string("Next did not lead to ") + page + ": " + ui.WaitForMessageBox(wizard, 500).text;
    return false;
}

}  // namespace

bool WalkShippedWizardToRegister(UiDriver& ui, HWND wizard, std::string* why, const std::string& lastName)
{
    ui.Settle();
    if (!ui.SelectCombo(ShownElement(ui, wizard, "-RMT"), 1)) {
        *why = "no method list: " + ui.LastError();
        return false;
    }
    if (!Next(ui, wizard, "-PER", why))
        return false;
    for (auto [tag, value] : std::vector<std::pair<const char*, std::string>>{
             {"FNAM", "Ann"}, {"LNAM", lastName}, {"ADD1", "1 Main Street"}, {"CITY", "Springfield"},
             {"ZIPC", "12345"}, {"PHON", "555 123 4567"}, {"EMAL", "ann.lee@example.com"}, {"DOBM", "07"},
             {"DOBY", "1970"}})
        if (!ui.SetText(ui.FindByTag(wizard, tag), value)) {
            *why = std::string("no field ") + tag;
            return false;
        }
    if (!ui.SelectComboItem(ui.FindByTag(wizard, "STAT"), "CA") ||
        !ui.SelectComboItem(ui.FindByTag(wizard, "CTRY"), "USA")) {
        *why = ui.LastError();
        return false;
    }
    // Check boxes take the click a user makes: a button message alone does
    // not tick them.
    ui.MouseClick(ui.FindByTag(wizard, "-S02"));
    ui.MouseClick(ui.FindByTag(wizard, "VAGE"));
    ui.Settle();
    if (!Next(ui, wizard, "-SAF", why))
        return false;
    if (!ui.SelectCombo(ui.FindByTag(wizard, "WHPR"), 3)) {
        *why = ui.LastError();
        return false;
    }
    // Ends up in the wizard's own remote command handler, so no menu has to be opened.
    SendRemoteCommand(wizard, "SETF", "PRDT", "3/5/2001");   // the three date popups are menus
    ui.Settle();
    ui.MouseClick(ui.FindByTag(wizard, "CI02"));
    ui.Settle();
    if (!Next(ui, wizard, "-PER", why))
        return false;
    ui.SetText(ui.FindByTag(wizard, "AGE1"), "12");
    ui.SetText(ui.FindByTag(wizard, "NSPY"), "3");
    return Next(ui, wizard, "-REG", why);
}

bool StartShippedWizardAtRegister(UiDriver& ui, const std::string& program, const std::string& work, HWND* wizard,
                                  std::string* why)
{
    ForgetRememberedAnswers();
    *wizard = nullptr;
    // WaitForWindow runs only once Start has succeeded, and a null window counts as a failure too.
    // When the walk itself fails later, *wizard stays set, so the caller still has the window.
    if (!ui.Start(program, "", work) || !(*wizard = ui.WaitForWindow())) {
        *why = "the wizard did not start: " + ui.LastError();
        return false;
    }
    return WalkShippedWizardToRegister(ui, *wizard, why);
}
