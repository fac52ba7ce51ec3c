/*
 * Records what a page script describes instead of building windows from it. The constructor
 * registers a reader per keyword with the fixture's interpreter, and as the script runs these fill
 * pages, elements, settings and missing. They share state: the last page read owns the elements
 * that follow, groups_ holds the open groups that shift their members, and the sets of fonts,
 * constraints and tags hold the names met so far. A name must therefore be defined above its use,
 * or it is noted as missing. The readers keep this object's address, so it must stay in place as
 * long as the interpreter can call them.
 */
#include "ScriptProbe.h"

#include "KvStringList.h"

#include <algorithm>

namespace {
std::string TrimRight(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

// The part of an opened drop-down list or of the country dialer that is
// shown while closed: what must fit on the page and beside its neighbours.
constexpr int kClosedComboHeight = 22;
constexpr int kDialerHeight = 142;
}  // namespace

const std::vector<std::string>& ScriptProbe::Keywords()
{
    // Names stand here without the ">" that opens a command in the script. Each is offered to
    // Register at the end of the constructor, so one that has no reader by then is accepted and
    // its line skipped.
    static const std::vector<std::string> keywords = {
        "WIND", "PAGE", "METHODPAGE", "MODEMPAGE", "SETSTARTPAGES", "REGSUCCESSPAGE", "RULE",
        "CAPTION", "CHECKBOX", "RADIOBUTTON", "PUSHBUTTON", "GRAPHIC", "HOVERBUTTON", "TOGGLEBUTTON",
        "EDIT", "MASKEDIT", "POPUP", "COMBO", "DATEFIELD", "COUNTRYDIALER", "DATAHOLDER", "CLEARBUTTON",
        "HORIZRULE", "BOX", "BASICGROUP", "CHECKGROUP", "GROUP", "MULTIGROUP", "ENDGROUP",
        "LIST", "DOLISTSUBS", "STRINGTABLE", "FONT", "USEFONT", "SETFONTCOLOR", "SETFONTWEIGHT",
        "CONSTRAINT", "MASK", "SETCONSTRAINT", "DEFAULTFLAG",
        "SETFIELD", "SETHEADER", "SETINITIALVALUE", "SETBLANKVALUE", "GETREGISTRY", "GETCOMMANDLINEHEADERS",
        "GETEXTERNALFIELDS", "SYSPARAMETER", "SYSTEMINFO",
        "SETPHONES", "WEBREGSITE", "FTPREDIRECTLOC", "IPREDIRECTLOC", "SETMAIL", "REMINDID",
        "DEFAULTCANCELCMD", "APPCLEANUP",
        "INCLUDE", "SKIP", "ENDSKIP", "CMNT", "END", "USELIST",
    };
    return keywords;
}

const ProbedElement* ScriptProbe::Find(int page, const std::string& tag) const
{
    // The first match in script order wins. The pointer leads into elements, so a later AddElement
    // may leave it dangling.
    for (const auto& e : elements)
        if (e.page == page && e.tag == tag)
            return &e;
    return nullptr;
}

void ScriptProbe::Register(const std::string& keyword, std::function<void(KvInStream&)> read)
{
    ScriptInterpreter& interpreter = fixture_.interpreter;
    // The first reader for a keyword stays, whether the interpreter brought it or an earlier call
    // here did. The constructor's last loop relies on this.
    if (interpreter.HasCommand(keyword))
        return;   // the reader carries it itself
    interpreter.RegisterCommand(keyword, [read](ScriptInterpreter& s) { read(s.Source()); });
}

void ScriptProbe::Need(const std::string& what, const std::string& name, const std::string& by, bool known)
{
    // Nothing stops at a missing name: the script is read on, and a name missing in two places is
    // listed twice.
    if (!known)
        missing.push_back({what, name, by});
}

void ScriptProbe::AddElement(const std::string& keyword, const std::string& tag, const KRect* local, int command,
                             unsigned flags, const std::string& text)
{
    ProbedElement e;
    e.keyword = keyword;
    e.tag = tag;
    // The newest page's index, or -1 for an element that comes before the first page.
    e.page = static_cast<int>(pages.size()) - 1;
    e.command = command;
    e.flags = flags;
    e.text = text;
    if (!groups_.empty())
        e.container = groups_.back().tag;
    if (local) {
        // Rectangles in the script count from the innermost open group, while e.rect counts from
        // the page. The group's stored corner is already in page terms, so one addition is enough
        // at any depth: a group at 5,5 inside one at 10,20 is kept as 15,25, and a caption at 2,3
        // in it lands at 17,28.
        const int dx = groups_.empty() ? 0 : groups_.back().left;
        const int dy = groups_.empty() ? 0 : groups_.back().top;
        e.rect = {local->left + dx, local->top + dy, local->right + dx, local->bottom + dy};
        e.hasRect = true;
    }
    // Tags are gathered over all pages, so SETCONSTRAINT may name an element of an earlier page.
    tags_.insert(tag);
    elements.push_back(e);
}

ScriptProbe::ScriptProbe(ScriptFixture& fixture, BitmapSize bitmapSize)
    : fixture_(fixture), bitmapSize_(std::move(bitmapSize))
{
    auto tag = [](KvInStream& in) { return in.ReadTag(); };

    Register("WIND", [this](KvInStream& in) {
        std::string name = in.ReadWord(51);
        // Fields that are not kept must still be read, because the next read takes up where the
        // last one ended.
        in.ReadNumber();
        in.ReadNumber();
        int w = in.ReadNumber16();
        int h = in.ReadNumber16();
        int flags = in.ReadNumber();
        settings["WIND"] = {name, std::to_string(w), std::to_string(h), std::to_string(flags), in.ReadText(99)};
    });
    for (const char* k : {"PAGE", "METHODPAGE", "MODEMPAGE"})
        Register(k, [this, k, tag](KvInStream& in) {
            ProbedPage p{k, tag(in), ""};
            in.ReadRect();
            in.ReadNumber();
            p.title = in.ReadText(255);
            pages.push_back(p);
            // A group left open on the last page would otherwise shift the new page's elements and
            // be named as their container.
            groups_.clear();
        });
    Register("SETSTARTPAGES", [](KvInStream& in) {
        in.ReadNumber();
        in.ReadNumber();
        in.ReadNumber();
    });
    Register("REGSUCCESSPAGE", [tag](KvInStream& in) { tag(in); });
    Register("RULE", [](KvInStream& in) { in.ReadText(99); });

    // Elements: tag, rectangle and what follows, as each element reads them.
    Register("CAPTION", [this, tag](KvInStream& in) {
        // Tag and rectangle are read in statements of their own because the order in which call
        // arguments are evaluated is not fixed. Only the last field may be read inside the call.
        std::string t = tag(in);
        KRect r = in.ReadRect();
        AddElement("CAPTION", t, &r, 0, 0, TrimRight(in.ReadText(1023)));
    });
    // The readers outlive this loop but may keep k, since it points to a string literal.
    for (const char* k : {"CHECKBOX", "RADIOBUTTON", "PUSHBUTTON", "CLEARBUTTON"})
        Register(k, [this, k, tag](KvInStream& in) {
            std::string t = tag(in);
            KRect r = in.ReadRect();
            in.ReadNumber();
            int command = in.ReadNumber();
            unsigned flags = static_cast<unsigned>(in.ReadNumber());
            AddElement(k, t, &r, command, flags, TrimRight(in.ReadText(510)));
        });
    Register("GRAPHIC", [this, tag](KvInStream& in) {
        std::string t = tag(in);
        int x = in.ReadNumber();
        int y = in.ReadNumber();
        unsigned option = static_cast<unsigned>(in.ReadNumber());
        std::string bitmap = in.ReadWord(51);
        int w = 0, h = 0;
        // The line gives only the top left corner, so the size has to come from the bitmap. When
        // it cannot be found, or no size function was given, the element is still recorded, but
        // without a rectangle.
        const bool known = bitmapSize_ && bitmapSize_(bitmap, &w, &h);
        Need("bitmap", bitmap, "GRAPHIC " + t, known);
        KRect r{x, y, x + w, y + h};
        AddElement("GRAPHIC", t, known ? &r : nullptr, 0, option, bitmap);
    });
    Register("HOVERBUTTON", [this, tag](KvInStream& in) {
        std::string t = tag(in);
        KRect r = in.ReadRect();
        in.ReadNumber();
        int command = in.ReadNumber();
        AddElement("HOVERBUTTON", t, &r, command, 0, in.ReadWord(51));
    });
    Register("TOGGLEBUTTON", [this, tag](KvInStream& in) {
        std::string t = tag(in);
        // Variables declared together are initialised from left to right, so the four reads keep
        // the line's order. The last two are a size, not a corner: 10 20 30 15 gives the rectangle
        // 10,20 to 40,35.
        int x = in.ReadNumber(), y = in.ReadNumber(), w = in.ReadNumber(), h = in.ReadNumber();
        in.ReadNumber();
        int command = in.ReadNumber();
        unsigned flags = static_cast<unsigned>(in.ReadNumber());
        in.ReadWord(51);
        KRect r{x, y, x + w, y + h};
        AddElement("TOGGLEBUTTON", t, &r, command, flags, TrimRight(in.ReadText(98)));
    });
    for (const char* k : {"EDIT", "MASKEDIT"})
        Register(k, [this, k, tag](KvInStream& in) {
            std::string t = tag(in);
            KRect r = in.ReadRect();
            AddElement(k, t, &r, 0, 0, in.ReadText(98));
        });
    for (const char* k : {"POPUP", "COMBO"})
        Register(k, [this, k, tag](KvInStream& in) {
            std::string list = in.ReadWord(51);
            // The list's name comes before the tag, and an unknown list ends the reading here. The
            // tag is then never recorded, so a SETCONSTRAINT for it is noted as missing too,
            // unless another element carries the same tag.
            const bool known = fixture_.interpreter.FindList(list) != nullptr;
            Need("list", list, k, known);
            if (!known)
                return;   // not made; the line is passed over
            std::string t = tag(in);
            KRect r = in.ReadRect();
            in.ReadNumber();
            int command = in.ReadNumber();
            unsigned flags = static_cast<unsigned>(in.ReadNumber());
            in.ReadText(98);
            // The script's height takes in the opened list. One of 120 is cut to 22, while one of
            // 18 stays as it is.
            if (std::string(k) == "COMBO")
                r.bottom = r.top + std::min(r.Height(), kClosedComboHeight);
            AddElement(k, t, &r, command, flags, list);
        });
    Register("DATEFIELD", [this, tag](KvInStream& in) {
        std::string months = in.ReadWord(51);
        std::string years = in.ReadWord(51);
        // Unlike POPUP and COMBO, a date field is recorded even when one of its lists is missing,
        // because the rest of its line is read either way.
        Need("list", months, "DATEFIELD", fixture_.interpreter.FindList(months) != nullptr);
        Need("list", years, "DATEFIELD", fixture_.interpreter.FindList(years) != nullptr);
        std::string t = tag(in);
        KRect r = in.ReadRect();
        in.ReadNumber();
        unsigned flags = static_cast<unsigned>(in.ReadNumber());
        AddElement("DATEFIELD", t, &r, 0, flags, months + " " + years);
    });
    Register("COUNTRYDIALER", [this, tag](KvInStream& in) {
        std::string t = tag(in);
        KRect r = in.ReadRect();
        in.ReadNumber();
        unsigned flags = static_cast<unsigned>(in.ReadNumber());
        // Only an upper limit: a height of 200 counts as 142, and a smaller one is kept.
        r.bottom = r.top + std::min(r.Height(), kDialerHeight);
        AddElement("COUNTRYDIALER", t, &r, 0, flags, "");
    });
    Register("DATAHOLDER", [this, tag](KvInStream& in) {
        std::string t = tag(in);
        AddElement("DATAHOLDER", t, nullptr, 0, 0, in.ReadText(255));
    });
    Register("HORIZRULE", [this, tag](KvInStream& in) {
        std::string t = tag(in);
        KRect r = in.ReadRect();
        in.ReadNumber();
        AddElement("HORIZRULE", t, &r, 0, 0, "");
    });
    Register("BOX", [this, tag](KvInStream& in) {
        std::string t = tag(in);
        KRect r = in.ReadRect();
        unsigned flags = static_cast<unsigned>(in.ReadNumber());
        AddElement("BOX", t, &r, 0, flags, TrimRight(in.ReadText(98)));
    });
    for (const char* k : {"BASICGROUP", "GROUP", "MULTIGROUP", "CHECKGROUP"})
        Register(k, [this, k, tag](KvInStream& in) {
            std::string t = tag(in);
            KRect r = in.ReadRect();
            in.ReadNumber();
            unsigned flags = static_cast<unsigned>(in.ReadNumber());
            // The last fields differ by kind: two numbers for a check group, a text for the
            // others.
            if (std::string(k) == "CHECKGROUP") {
                in.ReadNumber();
                in.ReadNumber();
            } else {
                in.ReadText(511);
            }
            // Added before it is pushed, so the group itself is placed by, and contained in, the
            // group around it. The rectangle read back from elements is then in page terms and
            // serves as the origin for its members.
            AddElement(k, t, &r, 0, flags, "");
            const ProbedElement& g = elements.back();
            groups_.push_back({t, g.rect.left, g.rect.top});
        });
    Register("ENDGROUP", [this](KvInStream&) {
        // An ENDGROUP with no group open is passed over, as pop_back on an empty vector is
        // undefined.
        if (!groups_.empty())
            groups_.pop_back();
    });

    // Fonts and constraints: defined once, then named.
    Register("FONT", [this](KvInStream& in) {
        fonts_.insert(in.ReadWord(51));
        in.ReadWord(51);
        in.ReadNumber();
        in.ReadWord(51);
    });
    Register("USEFONT", [this](KvInStream& in) {
        std::string name = in.ReadWord(51);
        // Checked as the line is read, so a FONT that comes further down does not count.
        Need("font", name, "USEFONT", fonts_.count(name) != 0);
    });
    Register("SETFONTCOLOR", [](KvInStream& in) {
        in.ReadNumber16();
        in.ReadNumber16();
        in.ReadNumber16();
    });
    Register("SETFONTWEIGHT", [](KvInStream& in) { in.ReadNumber(true); });
    Register("CONSTRAINT", [this](KvInStream& in) {
        constraints_.insert(in.ReadWord(51));
        in.ReadNumber();
        in.ReadNumber();
        in.ReadNumber();
    });
    Register("MASK", [this](KvInStream& in) {
        // Masks go into the same set as constraints, so SETCONSTRAINT can name either kind.
        constraints_.insert(in.ReadWord(51));
        in.ReadNumber();
        in.ReadWord(51);
        in.ReadWord(51);
    });
    Register("SETCONSTRAINT", [this](KvInStream& in) {
        char t[4];
        // Trailing blanks would make the lookup fail for a name that is defined, so they are cut
        // off first.
        std::string name = TrimRight(in.ReadTagAndLine(t, 49));
        // The four characters leave no room for a terminator, so the length has to be given.
        std::string tagText(t, 4);
        Need("constraint", name, "SETCONSTRAINT " + tagText, constraints_.count(name) != 0);
        Need("element", tagText, "SETCONSTRAINT " + tagText, tags_.count(tagText) != 0);
        settings["SETCONSTRAINT"].push_back(tagText);
    });
    Register("DEFAULTFLAG", [](KvInStream& in) { in.ReadNumber(true); });
    Register("SYSTEMINFO", [](KvInStream& in) {
        in.ReadWord(51);
        in.ReadNumber();
    });

    // Delivery and wizard settings: what each read is kept for the tests.
    Register("SETPHONES", [this](KvInStream& in) {
        std::string first = in.ReadWord(51);
        settings["SETPHONES"] = {first, in.ReadWord(51)};
    });
    // Each of these lines adds an entry, while the settings assigned below keep only what their
    // last line gave.
    Register("WEBREGSITE", [this](KvInStream& in) { settings["WEBREGSITE"].push_back(in.ReadWord(255)); });
    Register("FTPREDIRECTLOC", [this](KvInStream& in) { settings["FTPREDIRECTLOC"] = {in.ReadText(99)}; });
    Register("IPREDIRECTLOC", [this](KvInStream& in) { settings["IPREDIRECTLOC"] = {in.ReadText(99)}; });
    for (const char* k : {"SETMAIL", "APPCLEANUP"})
        Register(k, [this, k](KvInStream& in) { settings[k] = {in.ReadWord(51)}; });
    for (const char* k : {"REMINDID", "DEFAULTCANCELCMD"})
        Register(k, [this, k](KvInStream& in) { settings[k] = {std::to_string(in.ReadNumber(true))}; });

    // Whatever else the language has and the reader does not carry yet:
    // known, its line passed over.
    for (const std::string& k : Keywords())
        Register(k, [](KvInStream& in) { in.ReadRestOfLine(1023); });
}
