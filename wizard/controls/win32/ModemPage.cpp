#include "ModemPage.h"

#include "CtryDialerWind.h"
#include "KvControl.h"
#include "KvDateField.h"
#include "KvGroupWindow.h"

namespace {
// A null pointer or an element that is not a KvControl counts as state 0, so callers need no check
// of their own.
long StateOf(KvWind* w)
{
    auto* c = dynamic_cast<KvControl*>(w);
    return c ? c->GetState() : 0;
}

void Redraw(KvWind* w)
{
    w->Show(false);
    w->Show(true);
}

// An element switched with its parts: a country dialer's lists and field,
// a date field's three popups.
void EnableWhole(KvWind* w, bool on)
{
    if (auto* countryDialer = dynamic_cast<CtryDialerWind*>(w))
        countryDialer->EnableAll(on);
    else if (auto* date = dynamic_cast<KvDateField*>(w))
        date->EnableAll(on);
    else if (w)
        w->Enable(on);
}

// A group's own choice: a member set by program raises its event before it
// stores its state, so the states alone would still show none chosen.
// Anything else counts the child whose state is set.
KvWind* SelectedChild(KvWind* group)
{
    if (auto* exclusive = dynamic_cast<KvGroupWindow*>(group))
        return exclusive->Selected();
    for (KvWind* c : group->GetChildren())
        if (StateOf(c) != 0)
            return c;
    return nullptr;
}
}  // namespace

ModemPage::ModemPage(KvInStream& in, KvWind* parent, HWND parentWindow) : KvRegPage(in, parent, parentWindow) {}

void ModemPage::SetPhones(const std::string& first, const std::string& second)
{
    phoneFirst_ = first;
    phoneSecond_ = second;
}

void ModemPage::Update()
{
    KvWind* loca = FindByTag("LOCA");
    KvWind* call = FindByTag("_CAL");
    KvWind* prefix = FindByTag("dlpr");
    KvWind* hidden = FindByTag("-HID");
    KvWind* dialer = FindByTag("-CTD");
    KvWind* callCaption = FindByTag("-CLT");

    if (loca && call) {
        long i = StateOf(loca);
        call->Show(i != 0);
        call->SetText(i == 0 ? phoneFirst_.c_str() : phoneSecond_.c_str());
        if (callCaption)
            callCaption->Show(i != 0);
        if (i == 0 && hidden)
            Redraw(hidden);
    }
    if (KvWind* method = FindByTag(";MTH")) {
        KvWind* selected = SelectedChild(method);
        bool modem = selected && selected->HasTag(";MDR");
        if (hidden)
            hidden->Show(modem);
        if (loca)
            loca->Enable(modem);
        if (prefix)
            prefix->Enable(modem);
        EnableWhole(call, modem);
        EnableWhole(dialer, modem);
    }
    KvWind* others = FindByTag(";OTH");
    if (!others)
        return;
    bool on = StateOf(others) != 0;
    if (!on) {
        if (auto* rip = dynamic_cast<KvControl*>(FindByTag(";RIP")))
            rip->SetState(1);
    }
    for (const char* tag : {";EMR", ";MDR", ";FBR", ";BRR", "-CIM", "-CM8", "-CFX", "-CML"})
        ShowByTag(tag, on);
    if (KvWind* method = FindByTag(";MTH"))
        Redraw(method);
}

long ModemPage::OnEvent(KvWind* source, int code, long argument)
{
    if (code == kEventStateChanged) {
        if (source && source->HasTag(";OTH"))
            Update();
        return 0;
    }
    // A choice on this page is this page's business: the controller never
    // hears it, so it cannot end the wizard after a command.
    if (code == kEventListChoice || code == kEventGroupSelection) {
        Update();
        return 0;
    }
    return KvRegPage::OnEvent(source, code, argument);
}

bool ModemPage::Show(bool show)
{
    // Updating first means the page appears with its current choices already applied.
    if (show)
        Update();
    return KvRegPage::Show(show);
}
