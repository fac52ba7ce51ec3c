/*
 * Ties the script's choice, group and decoration commands to their element classes. Each handler
 * passes through MakeElement, which reads the line at once but may build the element later, so
 * whatever a handler needs from the script's present state is fetched before that. Group commands
 * make the new group the container for the lines after them, and ENDGROUP steps back to its
 * parent. The handlers keep a pointer to the ElementBuild, which must therefore outlive their
 * registration.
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
#include "ElementCommands.h"

namespace {

// A group line: the new group takes the following element lines.
template <class Group>
void OpenGroup(ScriptInterpreter& s, ElementBuild& build)
{
    // The callback may run after this function has returned, so it carries pointers to the two
    // shared objects.
    ElementBuild* b = &build;
    ScriptInterpreter* interpreter = &s;
    // Only a group that waits in the queue is counted. ENDGROUP uses the count to tell whether it,
    // too, has to wait.
    if (MakeElement<Group>(s, build, false, [b, interpreter](Group* group) {
            b->lastGroup = group;
            interpreter->SetContainer(group);
        }))
        ++build.pendingGroupDepth;
}

// The list a COMBO or POPUP line names first; a missing one makes no element.
KvStringList* ListOfLine(ScriptInterpreter& s)
{
    // The list name stands before the element's own fields, so it has to leave the stream before
    // MakeElement reads the rest.
    const std::string name = s.Source().ReadWord(51);
    KvStringList* list = s.FindList(name);
    if (!list)
        s.NoteMissingName("list", name);
    return list;
}

// ENDGROUP finishes the group created last, even when an ENDGROUP already
// finished it: the second ENDGROUP of nested groups finishes the inner
// group again, not the outer one.
void EndGroup(ScriptInterpreter& s, ElementBuild& b)
{
    // The cast gives null when no group was made since the last reset, and the step is skipped.
    if (auto* group = dynamic_cast<KvBasicGroup*>(b.lastGroup))
        group->EndGroup();
    // The container moves up one level per call: with group B inside group A on page P it goes
    // from B to A, then to P. A container without a parent stays where it is.
    if (s.Container() && s.Container()->Parent())
        s.SetContainer(s.Container()->Parent());
}

}  // namespace

void RegisterChoiceCommands(ScriptInterpreter& interpreter, ElementBuild& build)
{
    ElementBuild* b = &build;
    interpreter.RegisterCommand("CHECKBOX", [b](ScriptInterpreter& s) {
        MakeElement<KvStateButton>(s, *b, true, NothingMore(), static_cast<short>(KvStateButton::kCheckBox));
    });
    interpreter.RegisterCommand("RADIOBUTTON", [b](ScriptInterpreter& s) {
        MakeElement<KvStateButton>(s, *b, true, NothingMore(), static_cast<short>(KvStateButton::kRadioButton));
    });
    interpreter.RegisterCommand("POPUP", [b](ScriptInterpreter& s) {
        KvStringList* list = ListOfLine(s);
        if (!list)
            return;
        // Taken while the line is read, since a later line may change the current font before the
        // popup is built. The callback sets it itself, hence the false passed to MakeElement.
        KvFont* font = s.CurrentFont();
        MakeElement<KvPopup>(s, *b, false, [list, font](KvPopup* popup) {
            fw::PhaseScope phase("list fills");
            popup->Fill(*list);
            popup->SetFont(font);
        });
    });
    interpreter.RegisterCommand("COMBO", [b](ScriptInterpreter& s) {
        KvStringList* list = ListOfLine(s);
        if (!list)
            return;
        KvFont* font = s.CurrentFont();
        // The default edit flags are copied here as well, so changing them later does not touch a
        // combo whose line has already been read.
        MakeElement<KvCombo>(s, *b, false, [list, font](KvCombo* combo) {
            fw::PhaseScope phase("list fills");
            combo->Fill(*list);
            // The initial text is set after the fill; an empty one leaves the combo as Fill left
            // it.
            if (!combo->InitialText().empty())
                combo->SetValue(combo->InitialText().c_str());
            combo->SetFont(font);
        }, b->defaultEditFlags);
    });
    interpreter.RegisterCommand("BASICGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvBasicGroup>(s, *b); });
    interpreter.RegisterCommand("CHECKGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvChkGroupWindow>(s, *b); });
    interpreter.RegisterCommand("GROUP", [b](ScriptInterpreter& s) { OpenGroup<KvGroupWindow>(s, *b); });
    interpreter.RegisterCommand("MULTIGROUP", [b](ScriptInterpreter& s) { OpenGroup<KvMultiGroup>(s, *b); });
    interpreter.RegisterCommand("ENDGROUP", [b](ScriptInterpreter& s) {
        if (b->pending.Waiting()) {
            // The end has to queue behind the group's own elements; run now, it would move the
            // container before they are built. For GROUP, CHECKBOX, ENDGROUP on a waiting page the
            // depth goes 0, 1, 0 and the three steps run in that order.
            if (b->pendingGroupDepth > 0) {
                --b->pendingGroupDepth;
                ScriptInterpreter* interpreter = &s;
                b->pending.Add([interpreter, b] { EndGroup(*interpreter, *b); });
                return;
            }
            // An ENDGROUP with no group open leaves the page for the wizard
            // window: what follows must not wait behind later pages.
            b->pending.CompleteAll();
        }
        EndGroup(s, *b);
    });
    // The groups go with the pages at a reload.
    interpreter.AddResetHook([b] { b->lastGroup = nullptr; });
    interpreter.RegisterCommand("HOVERBUTTON", [b](ScriptInterpreter& s) { MakeElement<CHoverButton>(s, *b, false, NothingMore()); });
    interpreter.RegisterCommand("TOGGLEBUTTON", [b](ScriptInterpreter& s) { MakeElement<KToggleButton>(s, *b, false, NothingMore()); });
    interpreter.RegisterCommand("CLEARBUTTON", [b](ScriptInterpreter& s) { MakeElement<KvClearButton>(s, *b, true, NothingMore()); });
    interpreter.RegisterCommand("BOX", [b](ScriptInterpreter& s) { MakeElement<KvBox>(s, *b, false, NothingMore(), 0); });
    interpreter.RegisterCommand("HORIZRULE", [b](ScriptInterpreter& s) { MakeElement<KvHorizRule>(s, *b, false, NothingMore()); });
    interpreter.RegisterCommand("DATAHOLDER", [b](ScriptInterpreter& s) { MakeElement<KvDataHolder>(s, *b, false, NothingMore()); });
    interpreter.RegisterCommand("GRAPHIC", [b](ScriptInterpreter& s) { MakeElement<KvDibWind>(s, *b, false, NothingMore()); });
}
