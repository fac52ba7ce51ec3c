/*
 * Registers the script commands that create page elements, adding the text entry and choice
 * commands through their own functions. The default edit flags are shared state, read each time
 * EDIT runs, so a change affects later edits only.
 */
#include "ChoiceCommands.h"
#include "KvBasicDialog.h"
#include "KvCaption.h"
#include "KvEdit.h"
#include "KvPushButton.h"
#include "ScriptInterpreter.h"
#include "TextEntryCommands.h"
#include "WizardCommands.h"

namespace {
unsigned gDefaultEditFlags = 0;

}  // namespace

unsigned DefaultEditFlags()
{
    return gDefaultEditFlags;
}

void SetDefaultEditFlags(unsigned flags)
{
    gDefaultEditFlags = flags;
}

void RegisterElementCommands(ScriptInterpreter& interpreter, WizardBuild& build)
{
    // The EDIT handler keeps this pointer, so build must outlive the registered command.
    WizardBuild* b = &build;
    interpreter.RegisterCommand("CAPTION", [](ScriptInterpreter& s) { MakeElement<KvCaption>(s, true); });
    interpreter.RegisterCommand("PUSHBUTTON", [](ScriptInterpreter& s) {
        KvPushButton* button = MakeElement<KvPushButton>(s, true);
        if (button && (button->GetFlags() & kFlagDefaultButton))
            if (auto* page = dynamic_cast<KvBasicDialog*>(s.CurrentPage()))
                page->SetDefaultButton(button);
    });
    interpreter.RegisterCommand("EDIT", [b](ScriptInterpreter& s) {
        // The mark is used up by one EDIT: that field gets kFlagTabGroup, later ones do not until
        // the mark is set again.
        unsigned flags = gDefaultEditFlags | (b->firstEditMark ? unsigned(kFlagTabGroup) : 0u);
        b->firstEditMark = false;
        MakeElement<KvEdit>(s, true, flags);
    });
    RegisterTextEntryCommands(interpreter, build);
    RegisterChoiceCommands(interpreter, build);
}
