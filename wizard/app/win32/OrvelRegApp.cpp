#include "OrvelRegApp.h"

#include "BetterDialog.h"
#include "BuildSettings.h"
#include "CDibWnd.h"
#include "CPrintMeDoc.h"
#include "CPrintMeView.h"
#include "IdleHook.h"
#include "KvCommandLineInfo.h"
#include "MossgateRegWind.h"
#include "PrintViewPrinter.h"
#include "RegFile.h"
#include "ScriptInterpreter.h"
#include "SystemFunction.h"
#include "SysInfoCommands.h"
#include "Trace.h"
#include "Win32ScriptEnvironment.h"
#include "WizardModemLink.h"

OrvelRegApp::OrvelRegApp() : dataFile_(Win32DataFile::InWindowsDirectory(RegFile::kFileName))
{
    services_.installer = &installer_;
    services_.displayer = &trace_;
    services_.network = &network_;
    services_.mail = &mail_;
}

OrvelRegApp::~OrvelRegApp() = default;

bool OrvelRegApp::InitInstance()
{
    fw::TraceMark("entry");
    fw::PhaseScope phase("start-up");
    // Paced status messages keep the windows answering while they wait.
    InstallPumpingPacer();
    BetterDialog::SetBitmapWindowFactory(CDibWnd::InPlaceOf);
    SetRegistryKey(FW_REGISTRY_KEY);
    SetTitle(FW_APP_TITLE);
    env_ = std::make_unique<Win32ScriptEnvironment>(FW_APP_TITLE);

    KvCommandLineInfo info(&commandLineHeaders_);
    ParseCommandLine(CommandLine(), info);
    // A document named on the command line must exist; printing one is not
    // something this program does, so those requests end it at once.
    if (info.shellCommand == CommandLineInfo::FilePrint || info.shellCommand == CommandLineInfo::FilePrintTo ||
        info.shellCommand == CommandLineInfo::FileDDE)
        return false;
    if (info.shellCommand == CommandLineInfo::FileOpen &&
        GetFileAttributesA(info.fileName.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;

    hiddenFrame_ = std::make_unique<CMainFrame>();
    if (!hiddenFrame_->CreateHidden())
        return false;
    ShowWindow(hiddenFrame_->Handle(), SW_HIDE);
    // Without its view the printed methods fail; the others still work.
    printDocument_ = std::make_unique<CPrintMeDoc>();
    printDocument_->OnNewDocument();
    printView_ = std::make_unique<CPrintMeView>(printDocument_.get());
    if (!printView_->Create(hiddenFrame_->Handle()))
        printView_.reset();
    printer_ = std::make_unique<PrintViewPrinter>();
    services_.printer = printer_.get();
    modemLink_ = std::make_unique<WizardModemLink>([this] { return build_.current; }, services_.displayer);
    modem_ = MakeModemRegistrar(*modemLink_);
    services_.modem = modem_.get();

    std::string flags;
    info.GetLaunchFlags(&flags);
    info.GetLanguage(&language_);
    return LoadPageScript(flags);
}

bool OrvelRegApp::LoadPageScript(const std::string& launchFlags)
{
    if (language_.size() != 2)
        language_ = "EN";

    // Once per run: a second installer would find the fonts the first added.
    if (!fonts_)
        fonts_ = std::make_unique<FontInstaller>(hiddenFrame_ ? hiddenFrame_->Handle() : nullptr);
    interpreter_ = std::make_unique<ScriptInterpreter>(*env_, launchFlags, language_);
    build_.factory = CreateMossgateRegWind;
    RegisterWizardCommands(*interpreter_, build_);
    RegisterElementCommands(*interpreter_, build_);
    RegisterSysInfoCommands(*interpreter_, systemFacts_);
    interpreter_->SetCommandLineHeaders(&commandLineHeaders_);

    fw::PhaseScope phase("script");
    // The hidden pages are built after the first one is shown (OnIdle).
    build_.deferHiddenPages = true;
    std::string fileBytes;
    if (env_->ReadFile("test" + language_ + ".dat", &fileBytes)) {
        KvTextStream script(KvTextStream::FromFileBytes(fileBytes));
        interpreter_->RunScript(&script);
    } else if (!interpreter_->RunBuiltInScript(language_)) {
        // The build carries English only: a language without a script of
        // its own gets the English pages rather than no window at all.
        language_ = "EN";
        interpreter_->SetLanguage(language_);
        interpreter_->RunBuiltInScript(language_);
    }

    build_.deferHiddenPages = false;

    RegWind* wizard = build_.current;
    if (!wizard || !wizard->Handle()) {
        MessageBoxA(nullptr, "The registration pages could not be read. Please reinstall the program.",
                    FW_APP_TITLE, MB_OK | MB_ICONSTOP | MB_TOPMOST);
        return false;
    }
    SetMainWindow(wizard);
    wizard->SetMessageFilter(messageFilter_);
    wizard->Language().SetLanguage(language_.c_str());
    {
        fw::PhaseScope shown("first page");
        wizard->Start();
    }
    fw::TraceMark("first page shown");
    return true;
}

bool OrvelRegApp::OnIdle(long count)
{
    // The queue is empty for the first time once the first page is painted.
    if (!firstIdleSeen_) {
        firstIdleSeen_ = true;
        fw::TraceMark("first idle");
        fw::ReportPhases();
        // The pages make no common control; loading the library waits
        // until the first page is up rather than holding back its start.
        static const auto initControls = fw::BindSystemFunction<void(WINAPI*)()>("COMCTL32.DLL", "InitCommonControls");
        if (initControls)
            initControls();
        if (hiddenFrame_)
            hiddenFrame_->AddBars();
    }
    // One hidden page at a time, so input waits no longer than one page.
    if (build_.pending.BuildNextPage())
        return true;
    return fw::App::OnIdle(count);
}

bool OrvelRegApp::PreTranslateMessage(MSG* msg)
{
    RegWind* wizard = build_.current;
    return wizard && wizard->PreTranslateMessage(msg);
}

int OrvelRegApp::ExitInstance()
{
    SetMainWindow(nullptr);
    build_.current = nullptr;
    build_.wizard.reset();
    services_.modem = nullptr;
    modem_.reset();
    modemLink_.reset();
    printView_.reset();
    hiddenFrame_.reset();
    interpreter_.reset();
    fonts_.reset();
    commandLineHeaders_.DeleteAll();
    return exitCode_;
}
