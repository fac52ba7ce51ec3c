#include "WizardCommands.h"

#include "Constraint.h"
#include "ConstraintList.h"
#include "KvRegPage.h"
#include "MethodPage.h"
#include "ModemPage.h"
#include "RegWind.h"
#include "ScriptInterpreter.h"
#include "TextRoutines.h"
#include "Trace.h"

#include <cstring>

namespace {

RegWind* Wizard(WizardBuild& build)
{
    return build.current;
}

// Makes a page of the given class as a child of the wizard, lists it under its kind and makes it
// current. With deferHiddenPages set, the first page brings the count to 1 and is built at once,
// while the second brings it to 2 and is queued. Once anything waits in the queue, later pages are
// queued too, which keeps the building in script order.
template <class PageClass>
void AddPage(ScriptInterpreter& s, WizardBuild& build, int kind, bool modemPage = false)
{
    RegWind* wizard = Wizard(build);
    if (!wizard)
        return;   // a page before WIND has nowhere to go; its line is dropped
    fw::PhaseScope phase("pages");
    auto* page = wizard->AddChild(std::make_unique<PageClass>(s.Source(), wizard, wizard->Handle()));
    wizard->AddPage(page, kind);
    s.SelectPage(page);
    build.firstEditMark = true;
    if (modemPage)
        s.SetModemPage(page);
    // The pages after the first are hidden until visited: their lines are
    // read now and their windows made when first needed or when idle.
    if (build.pending.Waiting() || (build.deferHiddenPages && wizard->PageCount() > 1)) {
        page->AwaitBuild(&build.pending);
        build.pendingGroupDepth = 0;
        ScriptInterpreter* interpreter = &s;
        // This step has to be queued before those of the page's elements: it makes the page the
        // container again, as the script may have moved on to another page by the time it runs.
        // Both pointers are captured by value because the locals are gone by then.
        build.pending.Add(
            [interpreter, page] {
                page->BuildBegins();
                interpreter->SetContainer(page);
            },
            true);
    }
}

}  // namespace

WizardBuild::WizardBuild(WizardServices& services) : services(services) {}

WizardBuild::~WizardBuild() = default;

void RegisterWizardCommands(ScriptInterpreter& interpreter, WizardBuild& build)
{
    WizardBuild* b = &build;
    interpreter.RegisterCommand("WIND", [b](ScriptInterpreter& s) {
        if (b->current)
            return;   // the first WIND made the wizard; the rest of this line is dropped
        fw::PhaseScope phase("wizard window");
        b->wizard = b->factory ? b->factory(s.Source(), s, b->services)
                               : std::make_unique<RegWind>(s.Source(), &s, b->services);
        if (!b->wizard)
            return;
        b->current = b->wizard.get();
        b->current->SetInterpreter(&s);
        b->current->SetLaunchFlags(s.LaunchFlags());
        b->current->Language().SetLanguage(s.Language().c_str());
        s.SetWizard(b->current);
        s.SelectPage(nullptr);
    });
    interpreter.RegisterCommand("PAGE", [b](ScriptInterpreter& s) { AddPage<KvRegPage>(s, *b, RegWind::kDataPage); });
    interpreter.RegisterCommand("METHODPAGE", [b](ScriptInterpreter& s) { AddPage<MethodPage>(s, *b, RegWind::kMethodPage); });
    interpreter.RegisterCommand("MODEMPAGE", [b](ScriptInterpreter& s) { AddPage<ModemPage>(s, *b, RegWind::kModemPage, true); });
    interpreter.RegisterCommand("SETSTARTPAGES", [b](ScriptInterpreter& s) {
        int start = s.Source().ReadNumber();
        s.Source().ReadNumber();
        int alternate = s.Source().ReadNumber();
        if (RegWind* w = Wizard(*b))
            w->SetStartPages(start, alternate);
    });
    interpreter.RegisterCommand("REGSUCCESSPAGE", [b](ScriptInterpreter& s) {
        char tag[4];
        s.Source().ReadTag(tag);
        if (RegWind* w = Wizard(*b))
            w->SetSuccessPageTag(tag);
    });
    interpreter.RegisterCommand("RULE", [](ScriptInterpreter& s) {
        std::string text = s.Source().ReadText(99);
        if (auto* page = dynamic_cast<KvRegPage*>(s.CurrentPage()))
            page->AddRule(text);
    });
    interpreter.RegisterCommand("DEFAULTFLAG", [b](ScriptInterpreter& s) {
        b->defaultEditFlags = static_cast<unsigned>(s.Source().ReadNumber(true));
    });
    interpreter.RegisterCommand("SETCONSTRAINT", [b](ScriptInterpreter& s) {
        char tag[4];
        std::string name = s.Source().ReadTagAndLine(tag, 49);
        // Any trailing white space, tabs too: "NAME\t" names NAME.
        while (!name.empty() && std::strchr(" \t\r\n\v\f", name.back()))
            name.pop_back();
        Constraint* rule = ConstraintList::Instance().FindConstraint(name);
        if (!rule)
            s.NoteMissingName("constraint", name);
        RegWind* w = Wizard(*b);
        if (!rule || !w)
            return;
        // Searched when the elements of the lines before it are built.
        KvWind* page = s.CurrentPage();
        const std::string tagText(tag, 4);
        b->Build([w, page, rule, tagText] {
            if (KvWind* e = w->FindByTag(tagText.c_str()))
                e->SetConstraint(rule);
            if (page)
                if (KvWind* e = page->FindByTag(tagText.c_str()))
                    e->SetConstraint(rule);
        });
    });
    interpreter.RegisterCommand("APPCLEANUP", [b](ScriptInterpreter& s) {
        std::string word = s.Source().ReadWord(51);
        int triggers = 0;
        for (char c : word)
            triggers += c == 'S' ? 1 : c == 'N' ? 2 : c == 'R' ? 4 : 0;
        if (RegWind* w = Wizard(*b))
            w->SetCleanupTriggers(triggers);
    });
    interpreter.RegisterCommand("SETMAIL", [b](ScriptInterpreter& s) {
        std::string word = s.Source().ReadWord(51);
        if (RegWind* w = Wizard(*b))
            if (word.find('N') != std::string::npos)
                w->SetMailAllowed(false);
    });
    interpreter.RegisterCommand("REMINDID", [b](ScriptInterpreter& s) {
        int id = s.Source().ReadNumber(true);
        if (RegWind* w = Wizard(*b))
            w->SetReminderDialogId(id);
    });
    interpreter.RegisterCommand("DEFAULTCANCELCMD", [b](ScriptInterpreter& s) {
        int command = s.Source().ReadNumber(true);
        if (RegWind* w = Wizard(*b))
            w->SetEscapeCommand(command);
    });
    interpreter.RegisterCommand("WEBREGSITE", [b](ScriptInterpreter& s) {
        std::string site = s.Source().ReadWord(255);
        if (RegWind* w = Wizard(*b)) {
            w->SetWebSite(site);
            if (MethodPage* m = w->GetMethodPage())
                m->AddWebSite(site);
        }
    });
    interpreter.RegisterCommand("FTPREDIRECTLOC", [b](ScriptInterpreter& s) {
        std::string location = s.Source().ReadText(99);
        if (RegWind* w = Wizard(*b))
            w->SetDropLocation(location);
    });
    interpreter.RegisterCommand("IPREDIRECTLOC", [b](ScriptInterpreter& s) {
        std::string location = s.Source().ReadText(99);
        if (RegWind* w = Wizard(*b))
            w->SetIpLocation(location);
    });
    interpreter.RegisterCommand("SETPHONES", [b](ScriptInterpreter& s) {
        std::string first = s.Source().ReadWord(51);
        std::string second = s.Source().ReadWord(51);
        if (auto* modem = dynamic_cast<ModemPage*>(s.ModemPage()))
            modem->SetPhones(first, second);
        if (RegWind* w = Wizard(*b))
            w->SetFirstPhone(first);
    });
}
