#pragma once
#include "ElementBuild.h"
#include "ElementCommands.h"
#include "ScriptInterpreter.h"
#include "WizardServices.h"

#include <functional>
#include <memory>

class KvInStream;
class KvWind;
class RegWind;
class ScriptInterpreter;

// What the window commands of one script run share: the wizard they made,
// how it is made, and what the element commands keep between lines.
struct WizardBuild : ElementBuild {
    using Factory = std::function<std::unique_ptr<RegWind>(KvInStream&, ScriptInterpreter&, WizardServices&)>;

    explicit WizardBuild(WizardServices& services);
    ~WizardBuild();

    WizardServices& services;          // handed to the wizard WIND makes

    Factory factory;                   // null makes a plain RegWind
    std::unique_ptr<RegWind> wizard;   // owned until the application takes it
    RegWind* current = nullptr;        // the wizard, also once it is taken
};

// The commands that build the window, its pages and their settings.
void RegisterWizardCommands(ScriptInterpreter& interpreter, WizardBuild& build);
