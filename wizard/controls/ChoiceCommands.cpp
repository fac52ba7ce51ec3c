/*
 * Registers the script commands for buttons, lists, groups and plain drawn elements. Each handler
 * makes its element in the interpreter's current container and hands the constructor the script
 * source. A group line makes the new group the container, so the lines after it build inside that
 * group until ENDGROUP moves back to the parent.
 */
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
#include "WizardCommands.h"

namespace {

// Creates an element in the current container; font: it then gets the
// script font.
template <class Element, class... Args>
Element* Make(ScriptInterpreter& s, bool font, Args... args)
{
    // Without a container nothing is made and the result is null, so a caller that goes on to use
    // the element must test it.
    KvWind* container = s.Container();
    if (!container)
        return nullptr;
    auto* e = new Element(s.Source(), container, args...);
    if (font)
        e->SetFont(s.CurrentFont());
    return e;
}

// A group line: the new group takes the following element lines.
template <class Group, class... Args>
void OpenGroup(ScriptInterpreter& s, WizardBuild& build, Args... args)
{
    // If no group was made, the container and lastGroup stay as they were.
    if (Group* group = Make<Group>(s, false, args...)) {
        build.lastGroup = group;
        s.SetContainer(group);
    }
}

// The list a COMBO or POPUP line names first; a missing one makes no element.
KvStringList* ListOfLine(ScriptInterpreter& s)
{
    // The list name comes first on the line, so it must be read before the element's constructor
    // is given the source.
    KvStringList* list = s.FindList(s.Source().ReadWord(51));
    if (!list)
        s.NoteMissingElement();
    return list;
}

}  // namespace

void RegisterChoiceCommands(ScriptInterpreter& interpreter, WizardBuild& build)
{
    // Captured by the group handlers, so the build must outlive their use.
    WizardBuild* b = &build;
    interpreter.RegisterCommand("CHECKBOX", [](ScriptInterpreter& s) {
        Make<KvStateButton>(s, true, static_cast<short>(KvStateButton::kCheckBox));
    });
    interpreter.RegisterCommand("RADIOBUTTON", [](ScriptInterpreter& s) {
        Make<KvStateButton>(s, true, static_cast<short>(KvStateButton::kRadioButton));
    });
    interpreter.RegisterCommand("POPUP", [](ScriptInterpreter& s) {
        KvStringList* list = ListOfLine(s);
        if (!list)
            return;
        // Made without the script font, which is set by hand once the entries are in.
        if (KvPopup* popup = Make<KvPopup>(s, false)) {
            popup->Fill(*list);
            popup->SetFont(s.CurrentFont());
        }
    });
    interpreter.RegisterCommand("COMBO", [](ScriptInterpreter& s) {
        KvStringList* list = ListOfLine(s);
        if (!list)
            return;
        if (KvCombo* combo = Make<KvCombo>(s, false, DefaultEditFlags())) {
            combo->Fill(*list);
            // Applied after the fill, so the entries are already there when the value is set. An
            // empty initial text leaves the combo's value alone.
            if (!combo->InitialText().empty())
                combo->SetValue(combo->InitialText().c_str());
            combo->SetFont(s.CurrentFont());
        }
    });
    interpreter.RegisterCommand("BASICGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvBasicGroup>(s, *b, true); });
    interpreter.RegisterCommand("CHECKGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvChkGroupWindow>(s, *b); });
    interpreter.RegisterCommand("GROUP", [b](ScriptInterpreter& s) { OpenGroup<KvGroupWindow>(s, *b); });
    interpreter.RegisterCommand("MULTIGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvMultiGroup>(s, *b); });
    interpreter.RegisterCommand("ENDGROUP", [b](ScriptInterpreter& s) {
        // Only a KvBasicGroup is told of its end; for another kind, or with no group noted, the
        // cast gives null and just the container changes.
        if (auto* group = dynamic_cast<KvBasicGroup*>(b->lastGroup))
            group->EndGroup();
        b->lastGroup = nullptr;
        // The container moves up one level, so nested groups close from the inside out. A
        // container without a parent stays current.
        if (s.Container() && s.Container()->Parent())
            s.SetContainer(s.Container()->Parent());
    });
    interpreter.RegisterCommand("HOVERBUTTON", [](ScriptInterpreter& s) { Make<CHoverButton>(s, false); });
    interpreter.RegisterCommand("TOGGLEBUTTON", [](ScriptInterpreter& s) { Make<KToggleButton>(s, false); });
    interpreter.RegisterCommand("CLEARBUTTON", [](ScriptInterpreter& s) { Make<KvClearButton>(s, true); });
    interpreter.RegisterCommand("BOX", [](ScriptInterpreter& s) { Make<KvBox>(s, false, 0); });
    interpreter.RegisterCommand("HORIZRULE", [](ScriptInterpreter& s) { Make<KvHorizRule>(s, false); });
    interpreter.RegisterCommand("DATAHOLDER", [](ScriptInterpreter& s) { Make<KvDataHolder>(s, false); });
    interpreter.RegisterCommand("GRAPHIC", [](ScriptInterpreter& s) { Make<KvDibWind>(s, false); });
}
