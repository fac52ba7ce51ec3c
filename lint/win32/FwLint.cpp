// fwlint: checks page scripts with the wizard's own reader and command
// table, building the real (never shown) window, pages and elements, and
// reports what would go wrong silently when the wizard reads them:
//
//   fwlint PAGESEN.txt [more scripts]
//
// One line per finding, file:line:col: error|warning: message. Exit code 0
// when no script has an error (warnings allowed), 1 when one has, 2 when a
// script cannot be read or no script is named.
#include "ConstraintList.h"
#include "ElementCommands.h"
#include "FieldList.h"
#include "KvDibWind.h"
#include "KvFont.h"
#include "KvPushButton.h"
#include "KvRegPage.h"
#include "KvStateButton.h"
#include "KvStringTable.h"
#include "KvStringList.h"
#include "DataFile.h"
#include "ProfileStore.h"
#include "RegWind.h"
#include "ScriptInterpreter.h"
#include "ScriptObserver.h"
#include "StringTableMgr.h"
#include "SysInfoCommands.h"
#include "Win32ScriptEnvironment.h"
#include "Win32SystemFacts.h"
#include "Win32WallClock.h"
#include "WizardCommands.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs each script named on the command line through the wizard's own interpreter and prints
// findings as it goes. CheckScript sets up one script's environment, services and interpreter,
// then attaches a Checker as observer. While RunScript reads, the interpreter's callbacks keep a
// stack of sources, one per open include, and the offsets of the latest keyword and skipped text,
// from which lines and columns are worked out. Findings that depend on the whole script, or on
// where windows ended up, wait for Finish, which has to run while the wizard and its windows still
// exist. Print counts the errors, and that count becomes the script's exit code.
constexpr int kMaxPages = RegWind::kMaxPages;

// Every command of the page-script language. A build may not carry them
// all yet; such a command is passed over by the wizard too, but it is no
// misspelling.
bool IsLanguageKeyword(const std::string& word)
{
    // Compared exactly, case included. The table only decides how an unregistered word is
    // reported: a word listed here gives a warning, any other gives an error and so a failing exit
    // code.
    static const char* const keywords[] = {
        "WIND", "PAGE", "METHODPAGE", "MODEMPAGE", "SETSTARTPAGES", "REGSUCCESSPAGE", "RULE", "CAPTION",
        "CHECKBOX", "RADIOBUTTON", "PUSHBUTTON", "GRAPHIC", "HOVERBUTTON", "TOGGLEBUTTON", "EDIT", "MASKEDIT",
        "POPUP", "COMBO", "DATEFIELD", "COUNTRYDIALER", "DATAHOLDER", "CLEARBUTTON", "HORIZRULE", "BOX",
        "BASICGROUP", "CHECKGROUP", "GROUP", "MULTIGROUP", "ENDGROUP", "LIST", "DOLISTSUBS", "STRINGTABLE",
        "FONT", "USEFONT", "SETFONTCOLOR", "SETFONTWEIGHT", "CONSTRAINT", "MASK", "SETCONSTRAINT", "DEFAULTFLAG",
        "SETFIELD", "SETHEADER", "SETINITIALVALUE", "SETBLANKVALUE", "GETREGISTRY", "GETCOMMANDLINEHEADERS",
        "GETEXTERNALFIELDS", "SYSPARAMETER", "SYSTEMINFO", "SETPHONES", "WEBREGSITE", "FTPREDIRECTLOC",
        "IPREDIRECTLOC", "SETMAIL", "REMINDID", "DEFAULTCANCELCMD", "APPCLEANUP", "INCLUDE", "SKIP", "ENDSKIP",
        "CMNT", "END", "USELIST"};
    for (const char* k : keywords)
        if (word == k)
            return true;
    return false;
}

// The wizard made for checking keeps nothing: no data file, no registry.
class NoDataFile : public DataFile {
public:
    // Check reports the file as missing and Read delivers nothing, while CreateEmpty and Replace
    // claim success, so a caller sees no write failure although nothing reaches the disk.
    Status Check() override { return Status::Missing; }
    bool CreateEmpty() override { return true; }
    bool Read(std::size_t, std::string*) override { return false; }
    bool Replace(const std::string&) override { return true; }
};

// Reads find no value and writes claim success, so what is stored on the machine running the check
// cannot reach the wizard through this store.
class NoProfile : public ProfileStore {
public:
    bool ReadBinary(const std::string&, const std::string&, std::string*) override { return false; }
    bool WriteBinary(const std::string&, const std::string&, const std::string&) override { return true; }
    bool ReadString(const std::string&, const std::string&, std::string*) override { return false; }
    bool WriteString(const std::string&, const std::string&, const std::string&) override { return true; }
};

// Included files are looked up beside the script, as they lie beside the
// program on the disc; their bytes are kept to tell lines and columns.
class CheckEnvironment : public Win32ScriptEnvironment {
public:
    explicit CheckEnvironment(std::string directory) : directory_(std::move(directory)) {}
    std::string ProgramDirectory() override { return directory_; }
    bool ReadFile(const std::string& path, std::string* bytes) override
    {
        if (!Win32ScriptEnvironment::ReadFile(path, bytes))
            return false;
        // Keyed by the path exactly as passed in; IncludeBegin looks the text up by the path it is
        // given, so both must be spelled alike. Map entries do not move when others are added, so
        // a Source may keep a pointer to its text while further includes are read.
        texts[path] = KvTextStream::FromFileBytes(*bytes);
        return true;
    }
    // Does nothing, so a message sent this way cannot hold up an unattended run.
    void ShowQuestionMessage(const std::string&) override {}

    std::map<std::string, std::string> texts;

private:
    std::string directory_;
};

struct Where {
    std::string file;
    int line = 1, column = 1;
};

class Checker : public ScriptObserver {
public:
    Checker(const std::string& file, const std::string& text, CheckEnvironment& env) : env_(env)
    {
        // Only the address of the text is kept, so the caller's string must outlive the checker.
        // This entry stays at the bottom of the stack, and its file name serves for findings about
        // the script as a whole.
        sources_.push_back(MakeSource(file, &text));
    }

    void PassedOver(KvInStream& in, std::size_t begin, std::size_t end) override
    {
        // The skipped stretch counts as leftover arguments only when it starts exactly where the
        // last command stopped. It is ignored after a comment, after a command that made nothing
        // because a name was missing, and when the command had already read through its line end.
        Source& s = Current(in);
        const std::string& t = *s.text;
        // Text left on a command's own line after it read its arguments.
        if (s.commandEnd == begin && s.command != "CMNT" && !s.command.empty() && !s.missingName &&
            !(begin > 0 && begin <= t.size() && t[begin - 1] == '\n')) {
            // p skips blanks and q then runs to the end of the first word, so one warning is given
            // per line. With begin 10 and the text " abc def" there, p becomes 11 and q 14, and
            // only 'abc' is named.
            std::size_t p = begin;
            while (p < end && p < t.size() && t[p] != '\n' && (t[p] == ' ' || t[p] == '\t' || t[p] == '\r'))
                ++p;
            std::size_t q = p;
            while (q < t.size() && q < end && t[q] != '\n' && t[q] != ' ' && t[q] != '\t' && t[q] != '\r' &&
                   t[q] != '>')
                ++q;
            // A lone "_" is how a script writes an empty text.
            if (q > p && t.substr(p, q - p) != "_") {
                Report(s, p, false, "'" + t.substr(p, q - p) + "' after the arguments of " + s.command +
                                        " is passed over");
            }
        }
        // Stored even when nothing was reported: the next Keyword call needs this stretch to find
        // the '>' that started its command.
        s.lastDropBegin = begin;
        s.lastDropEnd = end;
    }

    void Keyword(KvInStream& in, std::size_t begin, const std::string& word, bool known, bool skipping) override
    {
        Source& s = Current(in);
        // Cleared until CommandDone names the finished command; until then PassedOver has no
        // command to blame for leftover text. The keyword's position is stored even while
        // skipping.
        s.command.clear();
        s.missingName = false;
        s.keywordAt = begin;
        if (skipping)
            return;
        const std::string& t = *s.text;
        // The stretch ends just past the '>', so a stretch from 5 to 9 has its marker at 8. The
        // test for zero keeps the unsigned subtraction from wrapping when nothing has been passed
        // over yet.
        const std::size_t marker = s.lastDropEnd > 0 ? s.lastDropEnd - 1 : 0;
        const bool hasMarker = s.lastDropEnd > 0 && marker < t.size() && t[marker] == '>';
        // Text before the '>' on its own line that the loop passed over.
        bool inText = false;
        if (hasMarker) {
            // Walks back from the '>' to the line start, or to where the stretch began, so the
            // arguments of the command before it do not count as text.
            for (std::size_t p = marker; p > s.lastDropBegin;) {
                --p;
                if (t[p] == '\n')
                    break;
                if (t[p] != ' ' && t[p] != '\t' && t[p] != '\r')
                    inText = true;
            }
        }
        // Text ending in '>' followed by a line ">PAGE" makes the first '>' the marker and ">PAGE"
        // the word. This test has to come before the one on inText, which is also true here and
        // would give the less exact message.
        if (!known && word.size() > 1 && word[0] == '>' && hasMarker && interpreter_ &&
            interpreter_->HasCommand(word.substr(1))) {
            Report(s, marker, true, "'>' at the end of the text swallows the next command " + word.substr(1));
            return;
        }
        // Text before the marker makes an unknown word an error even if it is in the language's
        // table, since the '>' was most likely meant as text. A known word in the same place gets
        // only a warning, further down.
        if (!known && inText) {
            Report(s, marker, true, "'>' inside text starts a command: '" + word + "' is no keyword");
            return;
        }
        if (!known && IsLanguageKeyword(word))
            Report(s, begin, false, "this wizard does not build " + word + " yet; the command is passed over");
        else if (!known)
            Report(s, begin, true, "unknown keyword '" + word + "'; the command is passed over");
        else if (inText)
            Report(s, marker, false, "'>' inside text starts the command " + word);
    }

    void CommandDone(KvInStream& in, const std::string& keyword, std::size_t end) override
    {
        Source& s = Current(in);
        s.command = keyword;
        s.commandEnd = end;
        // Taken from the keyword, not from the end of the command, so elements and definitions are
        // reported at the line that starts them.
        const Where at = Locate(s, s.keywordAt);
        if (keyword == "PAGE" || keyword == "METHODPAGE" || keyword == "MODEMPAGE") {
            // Tested for equality, so the finding appears once, at the first page over the limit,
            // however many follow. The three page commands share one count, included files among
            // them.
            if (++pages_ == kMaxPages + 1)
                Report(s, s.keywordAt, true, "more than 20 pages: this page and those after it are never shown");
        } else if (keyword == "LIST" && interpreter_ && interpreter_->LastList()) {
            Define("list", interpreter_->LastList()->GetName(), at);
        } else if (keyword == "FONT" && interpreter_ && interpreter_->CurrentFont()) {
            Define("font", interpreter_->CurrentFont()->Name(), at);
        } else if (keyword == "STRINGTABLE") {
            CheckStringTable(s);
        }
        // Every element made by this line remembers where it was written.
        if (wizard_ && *wizard_)
            for (int i = 0; i < (*wizard_)->PageCount(); ++i)
                Remember((*wizard_)->Page(i), at);
    }

    void IncludeBegin(const std::string& path, bool opened) override
    {
        // No stream is passed here, so the top of the stack is the including file and its latest
        // keyword is the include command itself.
        Source& s = sources_.back();
        if (!opened) {
            std::string name = path.substr(path.find_last_of("\\/") + 1);
            Report(s, s.keywordAt, true, "the included file '" + name + "' does not exist");
            return;
        }
        // Adding to the vector may move its entries, so the reference s must not be used after
        // this.
        sources_.push_back(MakeSource(path, &env_.texts[path]));
    }

    // Uncovers the including file with its offsets as they were left. It must be called only for
    // an include that opened, because a failed one pushed nothing.
    void IncludeEnd(const std::string&) override { sources_.pop_back(); }

    void MissingName(const std::string& kind, const std::string& name) override
    {
        Source& s = sources_.back();
        s.missingName = true;
        // Held back until Finish, which can tell a name defined later from one never defined. The
        // position is worked out now because an included file's source may be gone from the stack
        // by then.
        missing_.push_back({kind, name, Locate(s, s.keywordAt)});
    }

    void Attach(ScriptInterpreter* interpreter, RegWind* const* wizard)
    {
        interpreter_ = interpreter;
        // The address of the wizard pointer, not its value: there is no window yet when the
        // checker is attached, and CommandDone reads the pointer afresh after each command.
        wizard_ = wizard;
    }

    // What can be told only once the whole script is read.
    void Finish(RegWind* wizard)
    {
        for (const Missing& m : missing_) {
            // Constraints are not recorded by CommandDone, so they are looked up in the shared
            // ConstraintList instead, and their message can give no line. This needs the list
            // still filled when Finish runs.
            auto d = defined_.find(m.kind + ":" + m.name);
            if (d == defined_.end() && m.kind == "constraint" && ConstraintList::Instance().FindConstraint(m.name))
                Print(m.at, true, "constraint '" + m.name + "' is used before it is defined");
            else if (d != defined_.end())
                Print(m.at, true, m.kind + " '" + m.name + "' is used before it is defined on line " +
                                      std::to_string(d->second.line));
            else
                Print(m.at, true, m.kind + " '" + m.name + "' is not defined");
        }
        const Where top{sources_.front().file, 1, 1};
        // Without a window there are no rectangles to measure, so both this case and a missing
        // wizard end the checks here.
        if (wizard && !wizard->Handle()) {
            Print(top, true, "the wizard's window could not be made (is there a display?)");
            return;
        }
        if (!wizard) {
            Print(top, true, "no WIND line: the wizard has no window");
            return;
        }
        for (const char* header : {"MFGR", "PROD"})
            if (!wizard->Record().Headers().Find(header))
                Print(top, true, std::string("no header ") + header +
                                     " (SETHEADER): the registration centre cannot tell whose product this is");
        RECT client;
        GetClientRect(wizard->Handle(), &client);
        for (int i = 0; i < wizard->PageCount(); ++i)
            CheckPage(wizard->Page(i), client);
    }

    int Errors() const { return errors_; }

private:
    struct Source {
        std::string file;
        const std::string* text = nullptr;
        KvInStream* stream = nullptr;
        // Offsets into text. commandEnd starts at the largest value, which no real offset equals,
        // so text before the first command is not taken for leftover arguments.
        std::size_t lastDropBegin = 0, lastDropEnd = 0, keywordAt = 0, commandEnd = ~std::size_t(0);
        std::string command;
        bool missingName = false;   // the command made nothing; the loop drops its line
    };
    struct Missing {
        std::string kind, name;
        Where at;
    };

    static Source MakeSource(const std::string& file, const std::string* text)
    {
        Source s;
        s.file = file;
        s.text = text;
        return s;
    }

    Source& Current(KvInStream& in)
    {
        Source& s = sources_.back();
        s.stream = &in;
        return s;
    }

    Where Locate(const Source& s, std::size_t offset) const
    {
        Where w{s.file, 1, 1};
        const std::string& t = *s.text;
        for (std::size_t i = 0; i < offset && i < t.size(); ++i) {
            if (t[i] == '\n') {
                ++w.line;
                w.column = 1;
            } else {
                ++w.column;
            }
        }
        return w;
    }

    // Only tables of a section the wizard asks, in the language ENGL, are
    // ever looked up.
    void CheckStringTable(const Source& s)
    {
        StringTableMgr& tables = StringTableMgr::Instance();
        // The newest table is taken to be the one the command just made, so this has to run
        // straight from CommandDone.
        const KvStringTable* table = tables.GetCount() ? tables.TableAt(tables.GetCount() - 1) : nullptr;
        if (!table)
            return;
        const std::string section(table->Section(), 4), language(table->Language(), 4);
        static const char* const sections[] = {"RGWN", "PARS", "STAT", "CNST", "DFLD", "INET", "RFTP", "CMGR", "PRVW"};
        bool known = false;
        for (const char* k : sections)
            known = known || section == k;
        // The section is judged first, so a table wrong in both section and language gets one
        // finding.
        if (!known)
            Report(s, s.keywordAt, true, "the string table section " + section + " is not one the wizard looks up");
        else if (language != "ENGL")
            Report(s, s.keywordAt, true, "the string table's language " + language +
                                             " is never looked up; the wizard reads only ENGL tables");
    }

    void Define(const std::string& kind, const std::string& name, const Where& at)
    {
        // emplace keeps the first definition, so a repeated name still points to its earliest
        // line. Kind is part of the key, so a font and a list may share a name.
        defined_.emplace(kind + ":" + name, at);
    }

    void Remember(KvWind* element, const Where& at)
    {
        if (!element)
            return;
        where_.emplace(element, at);
        for (KvWind* child : element->GetChildren())
            Remember(child, at);
    }

    Where WhereOf(KvWind* element) const
    {
        auto it = where_.find(element);
        // An element with no recorded position is reported at the top of the main script.
        return it != where_.end() ? it->second : Where{sources_.front().file, 1, 1};
    }

    static RECT RectIn(HWND window, HWND parent)
    {
        RECT r;
        GetWindowRect(window, &r);
        // A RECT is handed over as two points, turning screen corners into the parent's client
        // coordinates. Values are negative for a window left of or above the parent's client area.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    static std::string Shown(const RECT& r)
    {
        // Corner and size, not two corners: left 10, top 20, right 110, bottom 45 is shown as
        // "10,20 100x25".
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
               std::to_string(r.bottom - r.top);
    }

    void CheckPage(KvRegPage* page, const RECT& client)
    {
        if (!page || !page->Hwnd())
            return;
        RECT pageRect;
        GetClientRect(page->Hwnd(), &pageRect);
        std::map<std::string, KvWind*> tags;
        std::vector<std::pair<KvWind*, RECT>> inputs;
        CheckChildren(page, page, pageRect, client, tags, inputs);
        // Compares each pair once and reports it at the element collected later. Touching edges do
        // not overlap: spans 0 to 50 and 50 to 100 share no pixel.
        for (std::size_t i = 0; i < inputs.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                RECT both;
                if (IntersectRect(&both, &inputs[i].second, &inputs[j].second))
                    Print(WhereOf(inputs[i].first), false,
                          "the element " + inputs[i].first->TagStr() + " overlaps " + inputs[j].first->TagStr() +
                              " (line " + std::to_string(WhereOf(inputs[j].first).line) + ")");
            }
    }

    // Shown unless it or a group above it on the page was made hidden.
    static bool ShownOnPage(KvWind* e, KvWind* page)
    {
        // Reads the style bit of each window instead of asking IsWindowVisible, which would say no
        // for everything under a window that is never shown. The page itself is left out of the
        // test.
        for (; e && e != page; e = e->Parent())
            if (!e->Hwnd() || !(GetWindowLongA(e->Hwnd(), GWL_STYLE) & WS_VISIBLE))
                return false;
        return true;
    }

    // Collected into the record, not left out by a group above it.
    static bool Collected(KvWind* e, KvWind* page)
    {
        // A tag starting with '-' or ';' keeps the element out. The flags of the groups above are
        // tested, not the element's own.
        const char first = e->TagStr()[0];
        if (first == '-' || first == ';')
            return false;
        for (KvWind* p = e->Parent(); p && p != page; p = p->Parent())
            if (p->GetFlags() & kFlagComposite)
                return false;
        return true;
    }

    void CheckChildren(KvWind* parent, KvRegPage* page, const RECT& pageRect, const RECT& client,
                       std::map<std::string, KvWind*>& tags, std::vector<std::pair<KvWind*, RECT>>& inputs)
    {
        for (KvWind* e : parent->GetChildren()) {
            const std::string tag = e->TagStr();
            if (tag != "????" && tag[0] != '-') {
                // For a tag already present, emplace returns the earlier entry, so seen leads to
                // the first element with it. Equal positions mean one command made both, which is
                // allowed.
                auto seen = tags.emplace(tag, e);
                // The parts of one element (a dialer's own fields) may share a tag.
                const Where here = WhereOf(e), first = WhereOf(seen.first->second);
                const bool sameLine = here.file == first.file && here.line == first.line && here.column == first.column;
                if (!seen.second && !sameLine)
                    Print(WhereOf(e), true, "the tag " + tag + " is used twice on this page (first on line " +
                                                std::to_string(WhereOf(seen.first->second).line) + ")");
            }
            if (HWND h = e->Hwnd()) {
                const RECT r = RectIn(h, page->Hwnd());
                // Push buttons are measured against the visible window as well as the page, hence
                // a second rectangle in the coordinates of the page's parent. The else below
                // limits an element to one of the two position findings.
                const RECT w = RectIn(h, GetParent(page->Hwnd()));
                if (dynamic_cast<KvPushButton*>(e) && w.bottom > client.bottom)
                    Print(WhereOf(e), true, "the button " + tag + " (" + Shown(r) +
                                                ") lies below the last visible line of the window (" +
                                                std::to_string(client.bottom) + ")");
                else if (r.left < pageRect.left || r.top < pageRect.top || r.right > pageRect.right ||
                         r.bottom > pageRect.bottom)
                    Print(WhereOf(e), true, "the element " + tag + " (" + Shown(r) + ") lies outside its page (" +
                                                Shown(pageRect) + ")");
            }
            auto* box = dynamic_cast<KvStateButton*>(e);
            if (box && box->Kind() == KvStateButton::kCheckBox && !(e->GetFlags() & kFlagCheckValue) &&
                Collected(e, page))
                Print(WhereOf(e), true, "the check box " + tag +
                                            " has no flag 0x2: the record gets its caption whether it is checked or not");
            if (dynamic_cast<KvDibWind*>(e) && e->Hwnd()) {
                RECT r;
                GetClientRect(e->Hwnd(), &r);
                if (r.right == 0 && r.bottom == 0)
                    Print(WhereOf(e), true, "the graphic " + tag + " shows nothing: its bitmap is not in the program");
            }
            // What the user works with: the tab stops that hold no elements.
            if (e->Hwnd() && e->GetChildren().empty() && (GetWindowLongA(e->Hwnd(), GWL_STYLE) & WS_TABSTOP) &&
                ShownOnPage(e, page))
                inputs.emplace_back(e, RectIn(e->Hwnd(), page->Hwnd()));
            // The same tags and inputs are passed down, so duplicates and overlaps are found
            // across nested groups, not just among siblings.
            CheckChildren(e, page, pageRect, client, tags, inputs);
        }
    }

    void Report(const Source& s, std::size_t offset, bool error, const std::string& message)
    {
        Print(Locate(s, offset), error, message);
    }

    void Print(const Where& at, bool error, const std::string& message)
    {
        // Warnings are printed but not counted, so they leave the exit code at 0.
        if (error)
            ++errors_;
        std::printf("%s:%d:%d: %s: %s\n", at.file.c_str(), at.line, at.column, error ? "error" : "warning",
                    message.c_str());
    }

    CheckEnvironment& env_;
    std::vector<Source> sources_;
    ScriptInterpreter* interpreter_ = nullptr;
    RegWind* const* wizard_ = nullptr;
    int pages_ = 0;
    int errors_ = 0;
    std::vector<Missing> missing_;
    std::map<std::string, Where> defined_;
    // Plain pointers that own nothing; they may be followed only while the wizard's elements
    // exist.
    std::map<KvWind*, Where> where_;
};

// 0 clean, 1 errors, 2 unreadable.
int CheckScript(const std::string& file)
{
    std::string bytes;
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        std::printf("%s:1:1: error: cannot read the script\n", file.c_str());
        return 2;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, n);
    std::fclose(in);
    const std::string text = KvTextStream::FromFileBytes(bytes);

    const std::size_t slash = file.find_last_of("\\/");
    // The last separator is kept, so "disc\PAGESEN.txt" gives "disc\"; a bare file name gives
    // ".\", the current directory.
    CheckEnvironment env(slash == std::string::npos ? std::string(".\\") : file.substr(0, slash + 1));
    NoDataFile dataFile;
    NoProfile profile;
    Win32WallClock clock;
    WizardServices services{profile, clock, dataFile};
    WizardBuild build(services);
    Win32SystemFacts facts;
    Checker checker(file, text, env);
    {
        ScriptInterpreter interpreter(env, "", "EN");
        RegisterWizardCommands(interpreter, build);
        RegisterElementCommands(interpreter, build);
        RegisterSysInfoCommands(interpreter, facts);
        FieldList commandLineHeaders;
        // An empty list, so the script is read as if the command line had brought no headers.
        interpreter.SetCommandLineHeaders(&commandLineHeaders);
        // Has to come before RunScript, since the callbacks look into the interpreter and the
        // wizard while the script is being read.
        checker.Attach(&interpreter, &build.current);
        interpreter.SetObserver(&checker);
        KvTextStream script(text);
        interpreter.RunScript(&script);
        // Measures live windows and follows element pointers, so it must come before the wizard is
        // destroyed below.
        checker.Finish(build.current);
        if (build.wizard)
            build.wizard.reset();
        build.current = nullptr;
    }
    // The list is shared by the whole process; left filled, it would let the next script's missing
    // constraints pass as defined. Finish has already made its lookups by now.
    ConstraintList::Instance().DeleteAllConstraints();
    return checker.Errors() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fwlint SCRIPT [SCRIPT...]\n");
        return 2;
    }
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        const int r = CheckScript(argv[i]);
        // Keeps the worst result and goes on to the remaining scripts: results 0, 2 and 1 give
        // exit code 2.
        if (r > result)
            result = r;
    }
    return result;
}
