#include "Win32ModemRegistrar.h"

#include "BuildSettings.h"
#include "Dumper.h"
#include "FieldList.h"
#include "FileSink.h"
#include "LineFunctions.h"
#include "ModemStatusWindow.h"
#include "ResourceLines.h"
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
    ScriptTexts texts;
    Win32ModemClock clock;
    ModemStatusWindow status(wizard_.Window(), kStatusTemplate + wizard_.LanguageOffset(), kStatusDelayTenths);
    FileSink dumpFile;
    Dumper dumper(wizard_.TraceSink());
    bool result = false;
    {
        TapiHayes device(clock, record.GetValue("CmDv"), &texts);
        device.SetCancelFlag(status.CancelFlag());
        device.SetIdle(&status);
        device.SetStatusDisplayer(&status);
        device.SetLogDisplayer(wizard_.TraceSink());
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
        device.SetStrings(&strings, settings_.scrambleKey.c_str());
        X25 logon(&device);
        ModemCall call(device, device, status, texts, {settings_.defaultNumber, settings_.directNumber});
        call.SetX25(&logon);
        result = call.Run(record, wizard_.ProductInfo(), wizard_.Ordered(), &wizard_.Commands());
        if (result)
            wizard_.SetOrdered();
    }
    return result;
}

std::unique_ptr<ModemRegistrar> MakeModemRegistrar(ModemWizardLink& wizard)
{
    Win32ModemRegistrar::Settings settings;
    settings.defaultNumber = FW_DEFAULT_DIAL_NUMBER;
    settings.directNumber = FW_HOST_DIRECT_NUMBER;
    settings.port = FW_MODEM_PORT;
    settings.scrambleKey = FW_SCRAMBLE_KEY;
    return std::make_unique<Win32ModemRegistrar>(wizard, settings);
}
