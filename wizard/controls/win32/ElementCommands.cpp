#include "ElementCommands.h"

#include "ChoiceCommands.h"
#include "KvBasicDialog.h"
#include "KvCaption.h"
#include "KvEdit.h"
#include "KvPushButton.h"
#include "ScriptInterpreter.h"
#include "TextEntryCommands.h"

void RegisterElementCommands(ScriptInterpreter& interpreter, ElementBuild& build)
{
    ElementBuild* b = &build;
    interpreter.RegisterCommand("CAPTION", [](ScriptInterpreter& s) { MakeElement<KvCaption>(s, true); });
    interpreter.RegisterCommand("PUSHBUTTON", [](ScriptInterpreter& s) {
        KvPushButton* button = MakeElement<KvPushButton>(s, true);
        if (button && (button->GetFlags() & kFlagDefaultButton))
            if (auto* page = dynamic_cast<KvBasicDialog*>(s.CurrentPage()))
                page->SetDefaultButton(button);
    });
    interpreter.RegisterCommand("EDIT", [b](ScriptInterpreter& s) {
        MakeElement<KvEdit>(s, true, b->TakeEditFlags(kFlagTabGroup));
    });
    RegisterTextEntryCommands(interpreter, build);
    RegisterChoiceCommands(interpreter, build);
}
