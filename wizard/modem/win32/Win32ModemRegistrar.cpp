/*
 * Runs one registration call by modem from start to finish: it puts up a status window, disables
 * the wizard, builds the device, logon and call objects on the stack and hands them the record.
 * Progress text reaches one static control of the dialog, and gCancelFlag is shared by the dialog
 * and the device. Teardown order matters: the device objects go first, then the idle hook, then
 * the dialog, and last the wizard returns to the front.
 */
#include "Win32ModemRegistrar.h"

#include "BuildSettings.h"
#include "DialogStaticDisplayer.h"
#include "Dumper.h"
#include "FieldList.h"
#include "FileSink.h"
#include "IdleHook.h"
#include "LineFunctions.h"
#include "ModemCallStatus.h"
#include "ResourceLines.h"
#include "StatusDialog.h"
#include "StringTableMgr.h"
#include "TapiHayes.h"
#include "Win32ModemClock.h"
#include "X25.h"

#include <cctype>

namespace {
class ScriptTexts : public TextTable {
public:
    std::string Text(const char* section, int index, const char* fallback) override
    {
        return GetTableString(fallback, index, section);
    }
};

// Both texts must end together: "ModemDum" leaves the loop at i = 8 with b[8] = 'p', so the last
// test rejects it.
bool SameTextIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}
}  // namespace

Win32ModemRegistrar::Win32ModemRegistrar(ModemWizardLink& wizard, Settings settings)
    : wizard_(wizard), settings_(std::move(settings))
{
}

bool Win32ModemRegistrar::RegisterByModem(FieldList& record)
{
    SetBuiltInLinePort(settings_.port);
    HWND wizard = wizard_.Window();
    // The flag is process-wide, so a Cancel left over from an earlier delivery could end this call
    // at once.
    gCancelFlag = 0;
    auto makeDialog = [wizard](int templateId) {
        auto dialog = std::make_unique<StatusDialog>(templateId, wizard);
        dialog->SetCancelFlag(&gCancelFlag);
        return dialog->Create() ? std::move(dialog) : nullptr;
    };
    // The status dialog in the wizard's language; English where a language
    // has no template of its own.
    std::unique_ptr<StatusDialog> dialog = makeDialog(kStatusTemplate + wizard_.LanguageOffset());
    if (!dialog && wizard_.LanguageOffset() != 0)
        dialog = makeDialog(kStatusTemplate);
    // Nothing is disabled or hooked yet, so there is nothing to undo here.
    if (!dialog)
        return false;
    ShowWindow(dialog->Handle(), SW_SHOW);
    if (wizard)
        EnableWindow(wizard, FALSE);
    SetIdleHook(StatusDialog::AnimateHook, dialog.get());
    DialogStaticDisplayer* line = dialog->AttachDisplayer(ModemCallStatus::kTextControl);
    line->SetClearFirst(true);
    // 15 tenths keep each message up for at least 1500 ms before the next replaces it.
    line->SetDelay(kStatusDelayTenths);

    bool result = false;
    {
        ScriptTexts texts;
        Win32ModemClock clock;
        ModemCallStatus status(*dialog, *line);
        FileSink dumpFile;
        Dumper dumper(wizard_.TraceSink());
        TapiHayes device(clock, record.GetValue("CmDv"), &texts);
        device.SetCancelFlag(&gCancelFlag);
        device.SetIdle(&status);
        device.SetStatusDisplayer(&status);
        device.SetLogDisplayer(wizard_.TraceSink());
        // If the dump file cannot be opened, the log stays with the wizard's trace sink, but
        // verbose mode is still switched on.
        if (SameTextIgnoringCase(record.GetValue("FNAM"), "ModemDump")) {
            // Diagnostic mode: every byte and the trace into the dump file.
            if (dumpFile.Open(settings_.dumpFile)) {
                dumper.SetTarget(&dumpFile);
                device.SetLogDisplayer(&dumpFile);
            }
            device.SetVerbose(true);
            MessageBeep(0xFFFFFFFF);
        }
        device.SetDumper(&dumper);
        // The network logon for access numbers reads the logon script.
        ResourceLines strings;
        // The key's text belongs to settings_, which outlives the device, so the pointer holds for
        // the whole call.
        device.SetStrings(&strings, settings_.scrambleKey.c_str());
        X25 logon(&device);
        ModemCall call(device, device, status, texts, {settings_.defaultNumber, settings_.directNumber});
        call.SetX25(&logon);
        result = call.Run(record, wizard_.ProductInfo(), wizard_.Ordered(), &wizard_.Commands());
        if (result)
            wizard_.SetOrdered();
        // The device goes before the dialog: its last hang-up still writes
        // to the status line and waits through the idle routine.
    }
    // The hook keeps a bare pointer to the dialog and must be cleared before the dialog is
    // destroyed.
    SetIdleHook(nullptr, nullptr);
    dialog.reset();   // the wizard is enabled again
    if (wizard) {
        SetForegroundWindow(wizard);
        SetActiveWindow(wizard);
    }
    return result;
}

// The dump file name is not set here and keeps the default from Settings.
std::unique_ptr<ModemRegistrar> MakeModemRegistrar(ModemWizardLink& wizard)
{
    Win32ModemRegistrar::Settings settings;
    settings.defaultNumber = FW_DEFAULT_DIAL_NUMBER;
    settings.directNumber = FW_HOST_DIRECT_NUMBER;
    settings.port = FW_MODEM_PORT;
    settings.scrambleKey = FW_SCRAMBLE_KEY;
    return std::make_unique<Win32ModemRegistrar>(wizard, settings);
}
