#pragma once
#include "ScriptInterpreter.h"

#include <functional>
#include <memory>

class KvInStream;
class KvWind;
class RegWind;
class ScriptInterpreter;

// What the window commands of one script run share: the wizard they made,
// how it is made, the first-edit mark and the group opened last.
struct WizardBuild {
    using Factory = std::function<std::unique_ptr<RegWind>(KvInStream&, ScriptInterpreter&)>;

    Factory factory;                   // null makes a plain RegWind
    std::unique_ptr<RegWind> wizard;   // owned until the application takes it
    RegWind* current = nullptr;        // the wizard, also once it is taken
    bool firstEditMark = false;
    KvWind* lastGroup = nullptr;
};

// The commands that build the window, its pages and their settings.
void RegisterWizardCommands(ScriptInterpreter& interpreter, WizardBuild& build);
// The element commands (CAPTION, PUSHBUTTON, EDIT, ...).
void RegisterElementCommands(ScriptInterpreter& interpreter, WizardBuild& build);

// The default edit flags set by DEFAULTFLAG.
unsigned DefaultEditFlags();
void SetDefaultEditFlags(unsigned flags);

// Creates an element from its line in the current container; with font it
// then gets the script font. Without a container nothing is made.
template <class Element, class... Args>
Element* MakeElement(ScriptInterpreter& s, bool font, Args... args)
{
    KvWind* container = s.Container();
    if (!container)
        return nullptr;
    auto* e = new Element(s.Source(), container, args...);
    if (font)
        e->SetFont(s.CurrentFont());
    return e;
}
