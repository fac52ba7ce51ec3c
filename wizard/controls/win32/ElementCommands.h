#pragma once
#include "ElementBuild.h"
#include "KvWind.h"
#include "ScriptInterpreter.h"
#include "Trace.h"

#include <memory>

class KvWind;

// The element commands (CAPTION, PUSHBUTTON, EDIT, the text-entry, choice,
// group, decoration and picture lines), sharing the build's state.
void RegisterElementCommands(ScriptInterpreter& interpreter, ElementBuild& build);

// Creates an element from its line in the current container; with font it
// then gets the script font. Without a container nothing is made.
template <class Element, class... Args>
Element* MakeElement(ScriptInterpreter& s, bool font, Args... args)
{
    KvWind* container = s.Container();
    if (!container)
        return nullptr;
    fw::PhaseScope phase("elements");
    auto* e = container->AddChild(std::make_unique<Element>(s.Source(), container, args...));
    if (font)
        e->SetFont(s.CurrentFont());
    return e;
}
