#include "ChoiceCommands.h"

#include "ScriptInterpreter.h"
#include "WizardCommands.h"

void RegisterChoiceCommands(ScriptInterpreter&, WizardBuild&) {}
