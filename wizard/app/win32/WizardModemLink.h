#pragma once
#include "Win32ModemRegistrar.h"

#include <functional>

class Displayer;
class RegWind;

// The modem call's view of the wizard: its window, its remote-command hook,
// the product-information packet the dispatch builds before each attempt,
// and the order flag that outlives one call.
class WizardModemLink : public ModemWizardLink, private RemoteCommandSink, private ModemSink {
public:
    // wizard: the wizard shown now (the pages are rebuilt on a language
    // change); trace: the application's trace sink, may be null.
    WizardModemLink(std::function<RegWind*()> wizard, Displayer* trace) : wizard_(std::move(wizard)), trace_(trace) {}

    HWND Window() override;
    // The header packet the dispatch built for this attempt.
    const Packet* ProductInfo() override;
    RemoteCommandSink& Commands() override { return *this; }
    int LanguageOffset() override;
    bool Ordered() override { return ordered_; }
    void SetOrdered() override { ordered_ = true; }
    ModemSink* TraceSink() override { return trace_ ? this : nullptr; }

private:
    void RemoteCommand(const char* code4, const char* tag4, const std::string& text) override;
    void Write(const char* text, std::size_t length, bool newline) override;

    std::function<RegWind*()> wizard_;
    Displayer* trace_;
    bool ordered_ = false;
};
