#include "ChoiceCommands.h"

#include "CHoverButton.h"
#include "KToggleButton.h"
#include "KvBasicGroup.h"
#include "KvBox.h"
#include "KvChkGroupWindow.h"
#include "KvClearButton.h"
#include "KvCombo.h"
#include "KvDataHolder.h"
#include "KvDibWind.h"
#include "KvGroupWindow.h"
#include "KvHorizRule.h"
#include "KvMultiGroup.h"
#include "KvPopup.h"
#include "KvStateButton.h"
#include "KvStringList.h"
#include "ScriptInterpreter.h"
#include "ElementCommands.h"

namespace {


// A group line: the new group takes the following element lines.
template <class Group, class... Args>
void OpenGroup(ScriptInterpreter& s, ElementBuild& build, Args... args)
{
    if (Group* group = MakeElement<Group>(s, false, args...)) {
        build.lastGroup = group;
        s.SetContainer(group);
    }
}

// The list a COMBO or POPUP line names first; a missing one makes no element.
KvStringList* ListOfLine(ScriptInterpreter& s)
{
    const std::string name = s.Source().ReadWord(51);
    KvStringList* list = s.FindList(name);
    if (!list)
        s.NoteMissingName("list", name);
    return list;
}

}  // namespace

void RegisterChoiceCommands(ScriptInterpreter& interpreter, ElementBuild& build)
{
    ElementBuild* b = &build;
    interpreter.RegisterCommand("CHECKBOX", [](ScriptInterpreter& s) {
        MakeElement<KvStateButton>(s, true, static_cast<short>(KvStateButton::kCheckBox));
    });
    interpreter.RegisterCommand("RADIOBUTTON", [](ScriptInterpreter& s) {
        MakeElement<KvStateButton>(s, true, static_cast<short>(KvStateButton::kRadioButton));
    });
    interpreter.RegisterCommand("POPUP", [](ScriptInterpreter& s) {
        KvStringList* list = ListOfLine(s);
        if (!list)
            return;
        if (KvPopup* popup = MakeElement<KvPopup>(s, false)) {
            fw::PhaseScope phase("list fills");
            popup->Fill(*list);
            popup->SetFont(s.CurrentFont());
        }
    });
    interpreter.RegisterCommand("COMBO", [b](ScriptInterpreter& s) {
        KvStringList* list = ListOfLine(s);
        if (!list)
            return;
        if (KvCombo* combo = MakeElement<KvCombo>(s, false, b->defaultEditFlags)) {
            fw::PhaseScope phase("list fills");
            combo->Fill(*list);
            if (!combo->InitialText().empty())
                combo->SetValue(combo->InitialText().c_str());
            combo->SetFont(s.CurrentFont());
        }
    });
    interpreter.RegisterCommand("BASICGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvBasicGroup>(s, *b, true); });
    interpreter.RegisterCommand("CHECKGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvChkGroupWindow>(s, *b); });
    interpreter.RegisterCommand("GROUP", [b](ScriptInterpreter& s) { OpenGroup<KvGroupWindow>(s, *b); });
    interpreter.RegisterCommand("MULTIGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvMultiGroup>(s, *b); });
    // ENDGROUP finishes the group created last, even when an ENDGROUP
    // already finished it: the second ENDGROUP of nested groups finishes
    // the inner group again, not the outer one.
    interpreter.RegisterCommand("ENDGROUP", [b](ScriptInterpreter& s) {
        if (auto* group = dynamic_cast<KvBasicGroup*>(b->lastGroup))
            group->EndGroup();
        if (s.Container() && s.Container()->Parent())
            s.SetContainer(s.Container()->Parent());
    });
    // The groups go with the pages at a reload.
    interpreter.AddResetHook([b] { b->lastGroup = nullptr; });
    interpreter.RegisterCommand("HOVERBUTTON", [](ScriptInterpreter& s) { MakeElement<CHoverButton>(s, false); });
    interpreter.RegisterCommand("TOGGLEBUTTON", [](ScriptInterpreter& s) { MakeElement<KToggleButton>(s, false); });
    interpreter.RegisterCommand("CLEARBUTTON", [](ScriptInterpreter& s) { MakeElement<KvClearButton>(s, true); });
    interpreter.RegisterCommand("BOX", [](ScriptInterpreter& s) { MakeElement<KvBox>(s, false, 0); });
    interpreter.RegisterCommand("HORIZRULE", [](ScriptInterpreter& s) { MakeElement<KvHorizRule>(s, false); });
    interpreter.RegisterCommand("DATAHOLDER", [](ScriptInterpreter& s) { MakeElement<KvDataHolder>(s, false); });
    interpreter.RegisterCommand("GRAPHIC", [](ScriptInterpreter& s) { MakeElement<KvDibWind>(s, false); });
}
