#include "ScriptInterpreter.h"

#include "FieldList.h"
#include "KvStringList.h"
#include "KvStringTable.h"
#include "RecordCommands.h"
#include "ScriptEnvironment.h"
#include "ScriptObserver.h"
#include "ScriptWizard.h"
#include "StringTableMgr.h"

namespace {
constexpr std::size_t kKeywordChars = 99;
constexpr std::size_t kScanLimit = 1000;

// File names on the system are not case-sensitive.
bool SamePath(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}
}  // namespace

ScriptInterpreter::ScriptInterpreter(ScriptEnvironment& env, std::string launchFlags, std::string language)
    : env_(env), launchFlags_(std::move(launchFlags)), language_(language.substr(0, 2))
{
    RegisterBuiltInCommands();
}

ScriptInterpreter::~ScriptInterpreter()
{
    StringTableMgr::Instance().DeleteAll();
}

bool ScriptInterpreter::RegisterCommand(const std::string& keyword, Command command)
{
    if (!commands_.emplace(keyword, std::move(command)).second) {
        duplicateKeywords_.push_back(keyword);
        return false;
    }
    return true;
}

void ScriptInterpreter::AddList(std::unique_ptr<KvStringList> list)
{
    lists_.push_back(std::move(list));
}

void ScriptInterpreter::NoteMissingName(const std::string& kind, const std::string& name)
{
    ++missingElements_;
    if (observer_)
        observer_->MissingName(kind, name);
}

KvStringList* ScriptInterpreter::FindList(const std::string& name) const
{
    for (const auto& l : lists_)
        if (l->GetName() == name)
            return l.get();
    return nullptr;
}

void ScriptInterpreter::RunScript(KvInStream* source)
{
    if (source) {
        // A given source is the caller's, often a local stream: it is read
        // only for this run, and the one before it comes back afterwards,
        // so nothing keeps pointing at a stream that is gone.
        KvInStream* previous = source_;
        source_ = source;
        RunScript();
        source_ = previous;
        return;
    }
    if (!source_)
        return;
    KvInStream& in = *source_;
    in.SharePreviousRect(&previousRect_);
    bool skipping = false;
    endSeen_ = false;
    while (!in.AtEnd() && in.Good()) {
        const std::size_t dropFrom = in.Position();
        in.Ignore(kScanLimit, '>');
        if (observer_)
            observer_->PassedOver(in, dropFrom, in.Position());
        in.SkipWhite();
        const std::size_t wordAt = in.Position();
        std::string keyword = in.ReadWord(kKeywordChars);
        // A keyword that ran into the end of the data is not carried out.
        if (!in.Good())
            break;
        auto it = commands_.find(keyword);
        if (observer_)
            observer_->Keyword(in, wordAt, keyword, it != commands_.end(), skipping);
        if (it == commands_.end()) {
            if (!skipping)
                ++ignoredKeywords_;
            continue;
        }
        if (skipping) {
            if (keyword == "ENDSKIP")
                skipping = false;
            continue;
        }
        if (keyword == "SKIP") {
            skipping = true;
            continue;
        }
        it->second(*this);
        if (observer_)
            observer_->CommandDone(in, keyword, in.Position());
        if (endSeen_)
            break;
    }
    endSeen_ = false;
    if (!nested_ && wizard_)
        wizard_->GoToPage(0);
}

void ScriptInterpreter::RunLines(KvInStream* source)
{
    const bool wasNested = nested_;
    nested_ = true;
    RunScript(source);
    nested_ = wasNested;
}

void ScriptInterpreter::IncludeFile(const std::string& path)
{
    // A file that is already being read (it includes itself, directly or
    // round about) is skipped like a missing file: reading it again could
    // only repeat it, and two such lines would double the work at every
    // level. Longer chains of different files stop at a depth no script
    // needs.
    if (includeStack_.size() >= kMaxIncludeDepth)
        return;
    for (const std::string& open : includeStack_)
        if (SamePath(open, path))
            return;
    std::string bytes;
    const bool opened = env_.ReadFile(path, &bytes);
    if (observer_)
        observer_->IncludeBegin(path, opened);
    if (!opened)
        return;
    KvTextStream file(KvTextStream::FromFileBytes(bytes));
    const bool wasNested = nested_;
    nested_ = true;
    includeStack_.push_back(path);
    RunScript(&file);
    includeStack_.pop_back();
    nested_ = wasNested;
    if (observer_)
        observer_->IncludeEnd(path);
}

KvWind* ScriptInterpreter::SelectPage(KvWind* page)
{
    KvWind* was = currentPage_;
    currentPage_ = page;
    container_ = page ? page : (wizard_ ? wizard_->WizardWind() : nullptr);
    return was;
}

void ScriptInterpreter::Reset()
{
    source_ = nullptr;
    container_ = nullptr;
    currentPage_ = nullptr;
    modemPage_ = nullptr;
    currentFont_ = nullptr;
    lists_.clear();
    StringTableMgr::Instance().DeleteAll();
    for (const auto& hook : resetHooks_)
        hook();
}

bool ScriptInterpreter::RunBuiltInScript(const std::string& code)
{
    const char* data = nullptr;
    std::size_t size = 0;
    if (!env_.FindTextResource("PAGES" + code, &data, &size))
        return false;
    KvStrStream script(data, size);
    RunScript(&script);
    return true;
}

void ScriptInterpreter::ReloadScript(const std::string& code)
{
    Reset();
    RunBuiltInScript(code);
}

void ScriptInterpreter::RegisterBuiltInCommands()
{
    // SKIP and ENDSKIP are handled by the loop itself; they are listed so
    // the loop knows them as keywords.
    RegisterCommand("SKIP", [](ScriptInterpreter&) {});
    RegisterCommand("ENDSKIP", [](ScriptInterpreter&) {});
    RegisterCommand("CMNT", [](ScriptInterpreter&) {});
    RegisterCommand("USELIST", [](ScriptInterpreter&) {});
    RegisterCommand("END", [](ScriptInterpreter& s) { s.endSeen_ = true; });
    RegisterCommand("INCLUDE", [](ScriptInterpreter& s) {
        std::string name = s.Source().ReadWord(51);
        s.Source().GetLine(1000);
        s.IncludeFile(s.Environment().ProgramDirectory() + name);
    });
    RegisterCommand("LIST", [](ScriptInterpreter& s) {
        s.AddList(std::make_unique<KvStringList>(s.Source()));
    });
    RegisterCommand("STRINGTABLE", [](ScriptInterpreter& s) {
        StringTableMgr::Instance().Register(std::make_unique<KvStringTable>(s.Source()));
    });
    RegisterRecordCommands(*this);
}
