#pragma once

class ScriptInterpreter;
struct WizardBuild;

// Registers the script commands of these elements.
void RegisterChoiceCommands(ScriptInterpreter& interpreter, WizardBuild& build);
