#pragma once

class ScriptInterpreter;
struct ElementBuild;

// Registers the script commands of these elements.
void RegisterChoiceCommands(ScriptInterpreter& interpreter, ElementBuild& build);
