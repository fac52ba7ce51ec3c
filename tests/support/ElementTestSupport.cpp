#include "ElementTestSupport.h"

#include "KvRegPage.h"
#include "RegWind.h"

Host::Host()
{
    RegisterClass("FwTestHost");
    Create("FwTestHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 0, 640, 480, nullptr, nullptr);
    SetWindow(this);
    SetTag("-HST");
}

long Host::OnEvent(KvWind* source, int code, long argument)
{
    events.push_back({source, code, argument});
    return 0;
}

int Host::Count(int code) const
{
    int n = 0;
    for (const Event& e : events)
        n += e.code == code ? 1 : 0;
    return n;
}

Wizard::Wizard(const std::string& script)
{
    RegisterWizardCommands(interpreter, build);
    RegisterElementCommands(interpreter, build);
    Run(script);
}

Wizard::~Wizard()
{
    build.wizard.reset();
}

void Wizard::Run(const std::string& script)
{
    KvTextStream in(script);
    interpreter.RunScript(&in);
}

KvWind* Wizard::Tag(const char* tag)
{
    return build.current ? build.current->FindByTag(tag) : nullptr;
}

HWND Wizard::Hwnd(const char* tag)
{
    KvWind* e = Tag(tag);
    return e ? e->Hwnd() : nullptr;
}

std::string Wizard::Page()
{
    return w().CurrentPageObject() ? w().CurrentPageObject()->TagStr() : "none";
}

std::string Wizard::Field(const char* tag)
{
    return w().Record().Fields().GetValue(tag);
}

bool Shown(HWND h)
{
    return (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0;
}
