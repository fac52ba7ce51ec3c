#pragma once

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

    // The flags of a new entry field (tabGroupFlag added after a page line);
    // the mark is used up.
    unsigned TakeEditFlags(unsigned tabGroupFlag)
    {
        unsigned flags = defaultEditFlags | (firstEditMark ? tabGroupFlag : 0u);
        firstEditMark = false;
        return flags;
    }
};
