#pragma once
// Reads a page script through the real reader. Every keyword of the script
// language that the reader's core does not carry itself gets a recording
// command here, which reads that command's arguments by the language's
// rules and notes what the command would build: pages, elements with their
// rectangles on the page, fonts, constraints and the names they refer to.
#include "KvInStream.h"
#include "TestSupport.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ProbedPage {
    std::string keyword;   // PAGE, METHODPAGE or MODEMPAGE
    std::string tag;
    std::string title;
};

struct ProbedElement {
    std::string keyword;
    std::string tag;
    int page = -1;             // index into the pages; -1 before the first page
    std::string container;     // tag of the group it is in; empty on the page itself
    KRect rect;                // on the page, group offsets applied
    bool hasRect = false;
    int command = 0;
    unsigned flags = 0;
    std::string text;          // caption, title or list name
};

// A reference to something the script must have defined before it.
struct ProbedReference {
    std::string what;   // "list", "font", "constraint", "element", "bitmap"
    std::string name;
    std::string by;     // the command that refers to it
};

class ScriptProbe {
public:
    // bitmapSize gives the size of a bitmap resource, false when there is none.
    using BitmapSize = std::function<bool(const std::string& name, int* width, int* height)>;

    ScriptProbe(ScriptFixture& fixture, BitmapSize bitmapSize);

    std::vector<ProbedPage> pages;
    std::vector<ProbedElement> elements;
    std::vector<ProbedReference> missing;   // names used before (or without) their definition
    std::map<std::string, std::vector<std::string>> settings;   // command -> words it read

    // Every keyword of the script language.
    static const std::vector<std::string>& Keywords();
    const ProbedElement* Find(int page, const std::string& tag) const;

private:
    void Register(const std::string& keyword, std::function<void(KvInStream&)> read);
    void AddElement(const std::string& keyword, const std::string& tag, const KRect* local, int command,
                    unsigned flags, const std::string& text);
    void Need(const std::string& what, const std::string& name, const std::string& by, bool known);

    ScriptFixture& fixture_;
    BitmapSize bitmapSize_;
    struct Group {
        std::string tag;
        int left, top;
    };
    std::vector<Group> groups_;
    std::set<std::string> fonts_;
    std::set<std::string> constraints_;
    std::set<std::string> tags_;
};
