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

// Creates an element in the current container and gives it the script font.
template <class Element, class... Args>
Element* Make(ScriptInterpreter& s, bool font, Args... args)
{
    KvWind* container = s.Container();
    if (!container)
        return nullptr;
    auto* e = new Element(s.Source(), container, args...);
    if (font)
        e->SetFont(s.CurrentFont());
    return e;
}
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
    WizardBuild* b = &build;
    interpreter.RegisterCommand("CAPTION", [](ScriptInterpreter& s) { Make<KvCaption>(s, true); });
    interpreter.RegisterCommand("PUSHBUTTON", [](ScriptInterpreter& s) {
        KvPushButton* button = Make<KvPushButton>(s, true);
        if (button && (button->GetFlags() & kFlagDefaultButton))
            if (auto* page = dynamic_cast<KvBasicDialog*>(s.CurrentPage()))
                page->SetDefaultButton(button);
    });
    interpreter.RegisterCommand("EDIT", [b](ScriptInterpreter& s) {
        unsigned flags = gDefaultEditFlags | (b->firstEditMark ? unsigned(kFlagTabGroup) : 0u);
        b->firstEditMark = false;
        Make<KvEdit>(s, true, flags);
    });
    RegisterTextEntryCommands(interpreter, build);
    RegisterChoiceCommands(interpreter, build);
}
