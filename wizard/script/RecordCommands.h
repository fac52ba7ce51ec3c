#pragma once
#include <string>

class FieldList;
class KvStringList;
class ScriptInterpreter;

// The commands that store into the registration record: SETFIELD and its
// siblings, GETREGISTRY, GETCOMMANDLINEHEADERS, GETEXTERNALFIELDS and
// DOLISTSUBS. SYSPARAMETER comes with the system information.
void RegisterRecordCommands(ScriptInterpreter& interpreter);

// Replaces the first "<TAG>" reference of each item by that header's value.
void SubstituteHeaders(KvStringList& list, const FieldList& headers);

// Reads an external field file's records into fields and control entries.
// Records end at a carriage return, a line feed or both. True when any
// "=SRM" entry begins with '1' (the alternate start page).
bool ParseExternalFields(const std::string& bytes, FieldList* fields, FieldList* controls);
