#pragma once
#include "PendingElements.h"

#include <utility>

class KvWind;

// What the element commands of one script run share with the commands that
// build the wizard's window and pages: the entry-field flags DEFAULTFLAG
// set, the mark that makes the first entry field after a page line start a
// tab group, and the group opened last. One per build, never global, so a
// second script run starts from nothing.
struct ElementBuild {
    unsigned defaultEditFlags = 0;
    bool firstEditMark = false;
    KvWind* lastGroup = nullptr;

    // With deferHiddenPages the windows of the pages after the first are
    // made on the first look at them or when the program is idle; their
    // lines are still read, in order, when the script is read.
    bool deferHiddenPages = false;
    PendingElements pending;
    // Groups opened on the waiting page and not yet ended: an ENDGROUP
    // with none open leaves the page, which cannot wait.
    int pendingGroupDepth = 0;

    // The flags of a new entry field (tabGroupFlag added after a page line);
    // the mark is used up.
    unsigned TakeEditFlags(unsigned tabGroupFlag)
    {
        unsigned flags = defaultEditFlags | (firstEditMark ? tabGroupFlag : 0u);
        firstEditMark = false;
        return flags;
    }

    // Makes now, or after what waits so the script's order holds.
    template <class Step>
    void Build(Step&& step)
    {
        if (pending.Waiting())
            pending.Add(std::forward<Step>(step));
        else
            step();
    }
};
