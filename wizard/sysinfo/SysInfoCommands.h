#pragma once

class ScriptInterpreter;
class SystemFacts;

// SYSTEMINFO puts a fact about the computer into the fields; SYSPARAMETER
// puts a system parameter into the initial values. facts must outlive the
// interpreter's runs.
void RegisterSysInfoCommands(ScriptInterpreter& interpreter, SystemFacts& facts);

// Whether SYSTEMINFO knows the information name (exact, case-sensitive).
bool IsSysInfoName(const char* name);
