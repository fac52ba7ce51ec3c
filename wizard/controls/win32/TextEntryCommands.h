#pragma once

class ScriptInterpreter;
struct ElementBuild;

// Registers the script commands of these elements.
void RegisterTextEntryCommands(ScriptInterpreter& interpreter, ElementBuild& build);
