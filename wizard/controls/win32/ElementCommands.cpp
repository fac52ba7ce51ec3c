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
    interpreter.RegisterCommand("CAPTION", [](ScriptInterpreter& s) { MakeElement<KvCaption>(s, true); });
    interpreter.RegisterCommand("PUSHBUTTON", [](ScriptInterpreter& s) {
        KvPushButton* button = MakeElement<KvPushButton>(s, true);
        if (button && (button->GetFlags() & kFlagDefaultButton))
            if (auto* page = dynamic_cast<KvBasicDialog*>(s.CurrentPage()))
                page->SetDefaultButton(button);
    });
    RegisterTextEntryCommands(interpreter, build);
    RegisterChoiceCommands(interpreter, build);
    RegisterCountryDialerCommand(interpreter);
}
