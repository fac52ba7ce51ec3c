/*
 * Defines the registration function with an empty body, so calling it adds no commands.
 */
#include "TextEntryCommands.h"

#include "ScriptInterpreter.h"
#include "WizardCommands.h"

void RegisterTextEntryCommands(ScriptInterpreter&, WizardBuild&) {}
