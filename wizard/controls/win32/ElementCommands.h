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

// Nothing more to do with a new element.
struct NothingMore {
    void operator()(KvWind*) const {}
};

// Reads an element's line now and makes the element from it in the current
// container, at once or, while hidden pages wait, in its turn after them;
// with font it then gets the script font current at its line, and then
// `then` runs with it. Without a container nothing is read or made. True
// when the element waits.
template <class Element, class Then, class... Args>
bool MakeElement(ScriptInterpreter& s, ElementBuild& build, bool font, Then then, Args... args)
{
    if (!s.Container())
        return false;
    ElementLine line = Element::ReadLine(s.Source());
    KvFont* scriptFont = font ? s.CurrentFont() : nullptr;
    ScriptInterpreter* interpreter = &s;
    build.Build([interpreter, line, font, scriptFont, then, args...] {
        KvWind* container = interpreter->Container();
        fw::PhaseScope phase("elements");
        auto* e = container->AddChild(std::make_unique<Element>(line, container, args...));
        if (font)
            e->SetFont(scriptFont);
        then(e);
    });
    return build.pending.Waiting();
}
