#pragma once
#include "KvInStream.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FieldList;
class KvFont;
class KvStringList;
class KvWind;
class ScriptEnvironment;
class ScriptObserver;
class ScriptWizard;

// Walks a page script command by command. The reading rules and the
// commands that need no window are built in; the window, page and element
// commands are registered by the wizard's own layer.
class ScriptInterpreter {
public:
    using Command = std::function<void(ScriptInterpreter&)>;

    ScriptInterpreter(ScriptEnvironment& env, std::string launchFlags, std::string language);
    ~ScriptInterpreter();
    ScriptInterpreter(const ScriptInterpreter&) = delete;
    ScriptInterpreter& operator=(const ScriptInterpreter&) = delete;

    // Adds the command under keyword (exact, case-sensitive). A keyword has
    // one command: a second registration is refused (false; the first one
    // stays) and listed in DuplicateKeywords, which the tests check.
    bool RegisterCommand(const std::string& keyword, Command command);
    bool HasCommand(const std::string& keyword) const { return commands_.count(keyword) != 0; }
    const std::vector<std::string>& DuplicateKeywords() const { return duplicateKeywords_; }

    // Reads source (or the current one) to its END or end of data. A given
    // source is current only during the call.
    void RunScript(KvInStream* source = nullptr);
    // Runs lines handed in while the wizard is shown (the registration
    // host's script commands): like an included file's, they leave the page
    // shown alone instead of starting the wizard again at its first page.
    void RunLines(KvInStream* source);
    bool HasSource() const { return source_ != nullptr; }
    void IncludeFile(const std::string& path);
    // Clears everything the last script defined and runs the built-in
    // script for another language into the same wizard.
    void ReloadScript(const std::string& code);
    // Makes page the current page and container; with none the wizard is
    // the container. Gives the page that was current.
    KvWind* SelectPage(KvWind* page);
    KvStringList* FindList(const std::string& name) const;
    ScriptWizard* GetWizard() const { return wizard_; }

    KvInStream& Source() { return *source_; }
    // Where the last element of this run was placed; every script the
    // interpreter reads shares it.
    KRect PreviousRect() const { return previousRect_; }
    ScriptEnvironment& Environment() { return env_; }
    void SetWizard(ScriptWizard* wizard) { wizard_ = wizard; }
    KvWind* Container() const { return container_; }
    void SetContainer(KvWind* container) { container_ = container; }
    KvWind* CurrentPage() const { return currentPage_; }
    void SetCurrentPage(KvWind* page) { currentPage_ = page; }
    KvWind* ModemPage() const { return modemPage_; }
    void SetModemPage(KvWind* page) { modemPage_ = page; }
    KvFont* CurrentFont() const { return currentFont_; }
    void SetCurrentFont(KvFont* font) { currentFont_ = font; }
    void SetCommandLineHeaders(FieldList* headers) { commandLineHeaders_ = headers; }
    FieldList* CommandLineHeaders() const { return commandLineHeaders_; }
    const std::string& LaunchFlags() const { return launchFlags_; }
    const std::string& Language() const { return language_; }
    void SetLanguage(const std::string& code) { language_ = code.substr(0, 2); }
    bool Nested() const { return nested_; }
    int ListCount() const { return static_cast<int>(lists_.size()); }
    const KvStringList* LastList() const { return lists_.empty() ? nullptr : lists_.back().get(); }
    void AddList(std::unique_ptr<KvStringList> list);

    // What the last runs passed over: words after '>' that are no keyword,
    // and elements that could not be made (a list or font they name is
    // missing). A shipped script has neither.
    int IgnoredKeywords() const { return ignoredKeywords_; }
    int MissingElements() const { return missingElements_; }
    void NoteMissingElement() { ++missingElements_; }
    // The same, naming what was missing (a "list", "font", "constraint").
    void NoteMissingName(const std::string& kind, const std::string& name);
    // Told of every step of the reading; none by default.
    void SetObserver(ScriptObserver* observer) { observer_ = observer; }

    // Runs the built-in script "PAGES" + code; false when the build has none.
    bool RunBuiltInScript(const std::string& code);
    // Called at every reload, after the interpreter's own state is cleared,
    // so the layers above can drop what they keep per script; each layer
    // adds its own.
    void AddResetHook(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }
    // Lines read but not yet built (the hidden pages' elements) are built
    // first: called before a command changes what such a line refers to,
    // and before anything runs script text into the finished wizard.
    void SetCompleteHook(std::function<void()> hook) { completeHook_ = std::move(hook); }
    void CompletePending()
    {
        if (completeHook_)
            completeHook_();
    }

private:
    void RegisterBuiltInCommands();
    void Reset();

    ScriptEnvironment& env_;
    KvInStream* source_ = nullptr;
    KRect previousRect_;
    ScriptWizard* wizard_ = nullptr;
    KvWind* container_ = nullptr;
    KvWind* currentPage_ = nullptr;
    KvWind* modemPage_ = nullptr;
    KvFont* currentFont_ = nullptr;
    FieldList* commandLineHeaders_ = nullptr;
    std::vector<std::unique_ptr<KvStringList>> lists_;
    std::string launchFlags_;
    std::string language_;
    bool nested_ = false;
    static constexpr std::size_t kMaxIncludeDepth = 16;
    std::vector<std::string> includeStack_;   // the files being read, outermost first
    bool endSeen_ = false;
    int ignoredKeywords_ = 0;
    int missingElements_ = 0;
    ScriptObserver* observer_ = nullptr;
    std::map<std::string, Command> commands_;
    std::vector<std::function<void()>> resetHooks_;
    std::function<void()> completeHook_;
    std::vector<std::string> duplicateKeywords_;
};
