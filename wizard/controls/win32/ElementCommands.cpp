#include "ElementCommands.h"

#include "ChoiceCommands.h"
#include "CtryDialerWind.h"
#include "KvBasicDialog.h"
#include "KvCaption.h"
#include "KvPushButton.h"
#include "ScriptInterpreter.h"
#include "TextEntryCommands.h"

// The text-entry commands bring EDIT, MASKEDIT and DATEFIELD; the choice
// commands the groups with their ENDGROUP.
void RegisterElementCommands(ScriptInterpreter& interpreter, ElementBuild& build)
{
    ElementBuild* b = &build;
    interpreter.RegisterCommand("CAPTION", [b](ScriptInterpreter& s) { MakeElement<KvCaption>(s, *b, true, NothingMore()); });
    interpreter.RegisterCommand("PUSHBUTTON", [b](ScriptInterpreter& s) {
        // The page of the line, even when the button is made later.
        auto* page = dynamic_cast<KvBasicDialog*>(s.CurrentPage());
        MakeElement<KvPushButton>(s, *b, true, [page](KvPushButton* button) {
            if (page && (button->GetFlags() & kFlagDefaultButton))
                page->SetDefaultButton(button);
        });
    });
    // Lines already read are built before a command changes what they name.
    interpreter.SetCompleteHook([b] { b->pending.CompleteAll(); });
    interpreter.AddResetHook([b] {
        b->pending.Clear();
        b->pendingGroupDepth = 0;
    });
    RegisterTextEntryCommands(interpreter, build);
    RegisterChoiceCommands(interpreter, build);
    RegisterCountryDialerCommand(interpreter, &build);
}
