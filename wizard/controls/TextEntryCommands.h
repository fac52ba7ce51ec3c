#pragma once

class ScriptInterpreter;
struct WizardBuild;

// Registers the script commands of these elements.
void RegisterTextEntryCommands(ScriptInterpreter& interpreter, WizardBuild& build);
