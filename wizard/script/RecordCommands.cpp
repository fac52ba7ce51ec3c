/*
 * Carries out the script commands that fill the wizard's registration record from script lines,
 * the registry, the command line or a file in the temporary directory. Each handler takes its
 * operands from the interpreter's current source in a fixed order, and stores only when a wizard
 * is set. DOLISTSUBS goes the other way: it puts header values from the record into the items of a
 * script list.
 */
#include "RecordCommands.h"

#include "FieldList.h"
#include "KvStringList.h"
#include "RegistrationRecord.h"
#include "ScriptEnvironment.h"
#include "ScriptInterpreter.h"
#include "ScriptWizard.h"
#include "StringTableMgr.h"

#include <cstring>

namespace {

constexpr std::size_t kNameChars = 51;
constexpr std::size_t kShortChars = 23;
constexpr std::size_t kListItemChars = 511;

void TagFromWord(const std::string& word, char* tag)
{
    // A short word is padded with zero bytes and a long one is cut, so "AB" gives 'A', 'B', 0, 0.
    // A tag of four characters has no terminator.
    std::memset(tag, 0, 4);
    std::memcpy(tag, word.data(), word.size() < 4 ? word.size() : 4);
}

std::string Trim(const std::string& s)
{
    const char* white = " \t\r\n\v\f";
    std::size_t b = s.find_first_not_of(white);
    if (b == std::string::npos)
        return std::string();
    std::size_t e = s.find_last_not_of(white);
    return s.substr(b, e - b + 1);
}

// SETFIELD, SETHEADER, SETINITIALVALUE and SETBLANKVALUE: an empty or "_"
// value leaves what is stored unchanged.
void StoreValue(ScriptInterpreter& s, char kind)
{
    KvInStream& in = s.Source();
    char tag[4];
    // The operands are read before the wizard is checked, so the source moves on even when nothing
    // is stored.
    std::string value = in.ReadTagAndLine(tag, 99);
    if (value == "_")
        value.clear();
    value = Trim(value);
    if (value.empty() || !s.GetWizard())
        return;
    s.GetWizard()->Record().SetRecordValue(kind, tag, value);
}

void GetRegistry(ScriptInterpreter& s)
{
    KvInStream& in = s.Source();
    char tag[4];
    TagFromWord(in.ReadWord(kShortChars), tag);
    const std::string hive = in.ReadWord(kShortChars);
    const std::string kind = in.ReadWord(kShortChars);
    // The number is read only to get past it to the path; its value is not used.
    in.ReadNumber();
    in.SkipWhite();
    const std::string path = in.ReadRestOfLine(255);

    ScriptEnvironment::Hive h;
    // Only the first letter counts; a word starting with neither 'L' nor 'U' ends the command with
    // nothing stored.
    if (!hive.empty() && hive[0] == 'L')
        h = ScriptEnvironment::Hive::LocalMachine;
    else if (!hive.empty() && hive[0] == 'U')
        h = ScriptEnvironment::Hive::CurrentUser;
    else
        return;

    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits the path at backslashes: "A\B\Name" gives the subkeys A and B and the value name
    // Name. At least one part is always added, so taking the last one below works even for an
    // empty path.
    while (true) {
        std::size_t bs = path.find('\\', start);
        parts.push_back(path.substr(start, bs == std::string::npos ? std::string::npos : bs - start));
        if (bs == std::string::npos)
            break;
        start = bs + 1;
    }
    const std::string valueName = parts.back();
    parts.pop_back();

    std::string text;
    if (!s.Environment().ReadRegistryText(h, parts, valueName, &text))
        return;
    // Keeps the text up to its first zero byte, and at most 255 characters.
    text = text.substr(0, strnlen(text.c_str(), 255));
    if (text.empty() || !s.GetWizard())
        return;
    // 'H' stores a header, as SETHEADER does; any other kind is stored as SETFIELD would.
    s.GetWizard()->Record().SetRecordValue(!kind.empty() && kind[0] == 'H' ? 'H' : 'U', tag, text);
}

void GetExternalFields(ScriptInterpreter& s)
{
    KvInStream& in = s.Source();
    // Of the four operands only the second word, the file name, is used; the others are read to
    // move past them.
    in.ReadWord(kNameChars);
    const std::string name = in.ReadWord(kNameChars);
    in.ReadWord(kNameChars);
    in.ReadNumber();

    ScriptWizard* wizard = s.GetWizard();
    std::string bytes;
    if (!s.Environment().ReadFile(s.Environment().TempDirectory() + name, &bytes)) {
        if (wizard)
            s.Environment().ShowQuestionMessage(GetTableString("An external reg file is missing", 1, "PARS"));
        return;
    }
    FieldList fields, controls;
    const bool alternateStart = ParseExternalFields(KvTextStream::FromFileBytes(bytes), &fields, &controls);
    if (!wizard)
        return;
    RegistrationRecord& record = wizard->Record();
    // The headers are emptied first, so they end up holding just what the file gave. The initial
    // values are merged without that step, and the control entries are replaced as a whole.
    record.Headers().DeleteAll();
    record.Headers().Merge(fields);
    record.InitialValues().Merge(fields);
    record.ControlEntries() = controls;
    wizard->SetAlternateStart(alternateStart);
}

}  // namespace

bool ParseExternalFields(const std::string& bytes, FieldList* fields, FieldList* controls)
{
    bool alternateStart = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        // Only the first 255 characters of a record count; the rest is dropped, since the next
        // record starts after the line end. Between a carriage return and a line feed this yields
        // an empty record.
        std::string record = bytes.substr(pos, end - pos).substr(0, 255);
        pos = end + 1;
        // A record may come as its text cut at the first zero byte.
        record.resize(strnlen(record.c_str(), record.size()));
        Field f;
        if (!f.Parse(record))
            continue;
        // Tags starting with '=' are control entries and stay out of the fields. An "=SRM" entry
        // is stored like the others, and once one has set the flag, no later one clears it.
        if (f.Tag()[0] == '=') {
            if (f.HasTag("=SRM") && f.Length() > 0 && f.Chars()[0] == '1')
                alternateStart = true;
            controls->SetField(f);
        } else {
            fields->SetField(f);
        }
    }
    return alternateStart;
}

void SubstituteHeaders(KvStringList& list, const FieldList& headers)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        std::string item = list.GetItemText(i).substr(0, kListItemChars);
        std::size_t lt = item.find('<');
        std::size_t gt = item.find('>');
        // Exactly four characters must stand between the first '<' and the first '>'. In "Dial
        // <AREA> now" they are at 5 and 10, so the tag is replaced; otherwise the item is left as
        // it is, even if a proper tag follows later.
        if (lt == std::string::npos || gt == std::string::npos || gt != lt + 5)
            continue;
        std::string result = item.substr(0, lt) + headers.GetValue(item.c_str() + lt + 1) + item.substr(gt + 1);
        // An item that would outgrow its buffer keeps what fits.
        list.SetItem(i, result.substr(0, kListItemChars));
    }
}

void RegisterRecordCommands(ScriptInterpreter& interpreter)
{
    // The letter tells SetRecordValue which part of the record to store into; the four commands
    // are otherwise alike.
    interpreter.RegisterCommand("SETFIELD", [](ScriptInterpreter& s) { StoreValue(s, 'U'); });
    interpreter.RegisterCommand("SETHEADER", [](ScriptInterpreter& s) { StoreValue(s, 'H'); });
    interpreter.RegisterCommand("SETINITIALVALUE", [](ScriptInterpreter& s) { StoreValue(s, 'P'); });
    interpreter.RegisterCommand("SETBLANKVALUE", [](ScriptInterpreter& s) { StoreValue(s, 'B'); });
    interpreter.RegisterCommand("GETREGISTRY", GetRegistry);
    interpreter.RegisterCommand("GETEXTERNALFIELDS", GetExternalFields);
    interpreter.RegisterCommand("GETCOMMANDLINEHEADERS", [](ScriptInterpreter& s) {
        if (s.GetWizard() && s.CommandLineHeaders())
            s.GetWizard()->Record().Headers().Merge(*s.CommandLineHeaders());
    });
    interpreter.RegisterCommand("DOLISTSUBS", [](ScriptInterpreter& s) {
        const std::string name = s.Source().ReadWord(kNameChars);
        KvStringList* list = s.FindList(name);
        if (!list) {
            // An unknown list is counted and reported, and the command ends before pending
            // elements are built.
            s.NoteMissingName("list", name);
            return;
        }
        // Elements of earlier lines still to be built get the items as they are now.
        s.CompletePending();
        // Stands in for the headers when no wizard is set; being static, it can be bound by
        // reference without a copy.
        static const FieldList none;
        SubstituteHeaders(*list, s.GetWizard() ? s.GetWizard()->Record().Headers() : none);
    });
}
