#include "TextEntryCommands.h"

#include "Constraint.h"
#include "ConstraintList.h"
#include "ConstraintNotifier.h"
#include "KvDateField.h"
#include "KvFontMgr.h"
#include "KvMaskEdit.h"
#include "MaskConstraint.h"
#include "MessageBoxNotifier.h"
#include "ScriptInterpreter.h"
#include "Trace.h"
#include "ElementBuild.h"
#include "KvWind.h"
#include "ElementCommands.h"

#include <memory>

namespace {

constexpr std::size_t kNameChars = 51;

// An entry field in the current container with the script font; the first
// one after a page line starts a tab group.
template <class Field>
void MakeEntryField(ScriptInterpreter& s, ElementBuild& build)
{
    // Without a container there is no parent for the field, so nothing is built and the pending
    // tab group flag is not taken.
    if (!s.Container())
        return;
    MakeElement<Field>(s, build, true, NothingMore(), build.TakeEditFlags(kFlagTabGroup));
}

}  // namespace

void RegisterTextEntryCommands(ScriptInterpreter& interpreter, ElementBuild& build)
{
    // Rules tell the user in message boxes unless something else listens.
    if (!ConstraintNotifier::Current())
        ConstraintNotifier::Install(&MessageBoxNotifier::Instance());

    ElementBuild* b = &build;
    interpreter.RegisterCommand("EDIT", [b](ScriptInterpreter& s) { MakeEntryField<KvEdit>(s, *b); });
    interpreter.RegisterCommand("MASKEDIT", [b](ScriptInterpreter& s) { MakeEntryField<KvMaskEdit>(s, *b); });
    interpreter.RegisterCommand("DATEFIELD", [b](ScriptInterpreter& s) {
        const std::string monthName = s.Source().ReadWord(kNameChars);
        const std::string yearName = s.Source().ReadWord(kNameChars);
        const KvStringList* month = s.FindList(monthName);
        const KvStringList* year = s.FindList(yearName);
        if (!month)
            s.NoteMissingName("list", monthName);
        if (!year)
            s.NoteMissingName("list", yearName);
        KvFont* font = s.CurrentFont();
        MakeElement<KvDateField>(s, *b, false, [month, year, font](KvDateField* field) {
            if (month && year)
                field->SetLists(month, year);
            field->SetFont(font);
        });
    });

    interpreter.RegisterCommand("FONT", [](ScriptInterpreter& s) {
        s.SetCurrentFont(KvFontMgr::Instance().Define(s.Source()));
    });
    interpreter.RegisterCommand("USEFONT", [](ScriptInterpreter& s) {
        const std::string name = s.Source().ReadWord(kNameChars);
        s.SetCurrentFont(KvFontMgr::Instance().Find(name));
        if (!s.CurrentFont())
            s.NoteMissingName("font", name);
    });
    interpreter.RegisterCommand("SETFONTCOLOR", [](ScriptInterpreter& s) {
        short red = s.Source().ReadNumber16();
        short green = s.Source().ReadNumber16();
        short blue = s.Source().ReadNumber16();
        KvFontMgr::Instance().SetFontColor(red, green, blue);
    });
    interpreter.RegisterCommand("SETFONTWEIGHT", [](ScriptInterpreter& s) {
        KvFontMgr::Instance().SetFontWeight(s.Source().ReadNumber(true));
    });

    interpreter.RegisterCommand("CONSTRAINT", [](ScriptInterpreter& s) {
        ConstraintList::Instance().AddConstraint(std::make_unique<Constraint>(s.Source()));
    });
    interpreter.RegisterCommand("MASK", [](ScriptInterpreter& s) {
        ConstraintList::Instance().AddConstraint(std::make_unique<MaskConstraint>(s.Source()));
    });
}
