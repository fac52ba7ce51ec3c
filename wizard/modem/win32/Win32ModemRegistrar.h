#pragma once
#include "ModemCall.h"
#include "ModemRegistrar.h"

#include <windows.h>

#include <memory>
#include <string>

class Packet;

// What the modem call needs of the wizard.
class ModemWizardLink {
public:
    virtual ~ModemWizardLink() = default;
    virtual HWND Window() = 0;
    // The product-information packet built before delivery, or null.
    virtual const Packet* ProductInfo() = 0;
    virtual RemoteCommandSink& Commands() = 0;
    // Added to the status dialog's template id (the language offset).
    virtual int LanguageOffset() = 0;
    // The order flag: set after every successful call.
    virtual bool Ordered() = 0;
    virtual void SetOrdered() = 0;
    // The application's trace sink, or null.
    virtual ModemSink* TraceSink() { return nullptr; }
};

// The modem method: the status window, the telephony device, the packet
// conversation and the host's reply commands, for one call at a time.
class Win32ModemRegistrar : public ModemRegistrar {
public:
    struct Settings {
        std::string defaultNumber;   // dialled when the page gives none
        std::string directNumber;    // the host's own ten digits
        std::string port;            // the built-in line's COM port
        std::string dumpFile = "ModemDump.txt";
        std::string scrambleKey;     // the key of the logon script's scrambled lines
    };
    Win32ModemRegistrar(ModemWizardLink& wizard, Settings settings);
    bool RegisterByModem(FieldList& record) override;

    static constexpr int kStatusTemplate = 2011;
    static constexpr int kStatusDelayTenths = 15;

private:
    ModemWizardLink& wizard_;
    Settings settings_;
};

// The modem method with this build's settings.
std::unique_ptr<ModemRegistrar> MakeModemRegistrar(ModemWizardLink& wizard);
