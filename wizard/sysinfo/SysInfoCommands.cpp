/*
 * Adds two commands to a script interpreter that copy facts about the computer into the wizard's
 * registration record. Each handler reads its arguments from the current source, asks SystemFacts
 * for the text and stores it, SYSTEMINFO as a record value and SYSPARAMETER among the initial
 * values. Without a wizard nothing is stored.
 */
#include "SysInfoCommands.h"

#include "FieldList.h"
#include "RegistrationRecord.h"
#include "ScriptInterpreter.h"
#include "ScriptWizard.h"
#include "SystemFacts.h"

#include <cstring>
#include <string>

namespace {

constexpr std::size_t kWordChars = 51;
constexpr std::size_t kParameterChars = 199;

// "????" has no fact of its own: it asks for the slot without a name.
const char* const kNames[] = {"CPUM", "MNRZ", "????", "CTYP", "WP04", "WP02", "WP03", "WP01", "OSYS", "HDSZ"};

void SystemInfo(ScriptInterpreter& s, SystemFacts& facts)
{
    KvInStream& in = s.Source();
    const std::string name = in.ReadWord(kWordChars);
    const int number = in.ReadNumber();
    // Tested only after both arguments are read, so a rejected command still leaves the stream
    // past them.
    if (!IsSysInfoName(name.c_str()) || !s.GetWizard())
        return;
    std::string text;
    if (facts.GetInfo(name, number, &text))
        s.GetWizard()->Record().SetRecordValue('U', name.c_str(), text);
}

void SysParameter(ScriptInterpreter& s, SystemFacts& facts)
{
    KvInStream& in = s.Source();
    const std::string name = in.ReadWord(kWordChars);
    std::string value = facts.GetSysParameter(name);
    if (value.size() > kParameterChars)
        value.resize(kParameterChars);
    const std::string word = in.ReadWord(kWordChars);
    char tag[4] = {0, 0, 0, 0};
    // A shorter word leaves zeros behind it and a longer one is cut; four letters fill the tag
    // with no terminator.
    std::memcpy(tag, word.data(), word.size() < 4 ? word.size() : 4);
    if (s.GetWizard())
        s.GetWizard()->Record().InitialValues().Set(tag, value);
}

}  // namespace

bool IsSysInfoName(const char* name)
{
    for (const char* n : kNames)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

void RegisterSysInfoCommands(ScriptInterpreter& interpreter, SystemFacts& facts)
{
    // The handlers run after this function has returned, so they capture a copy of this pointer.
    SystemFacts* f = &facts;
    interpreter.RegisterCommand("SYSTEMINFO", [f](ScriptInterpreter& s) { SystemInfo(s, *f); });
    interpreter.RegisterCommand("SYSPARAMETER", [f](ScriptInterpreter& s) { SysParameter(s, *f); });
}
