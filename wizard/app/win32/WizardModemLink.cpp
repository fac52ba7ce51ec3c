/*
 * Answers the modem call from the wizard shown now, asking wizard_ afresh on each call instead of
 * keeping a pointer; without a wizard the answers are null or 0 and remote commands are dropped.
 */
#include "WizardModemLink.h"

#include "Displayer.h"
#include "RegWind.h"

HWND WizardModemLink::Window()
{
    RegWind* wizard = wizard_();
    return wizard ? wizard->Handle() : nullptr;
}

const Packet* WizardModemLink::ProductInfo()
{
    RegWind* wizard = wizard_();
    return wizard ? wizard->HeaderPacket() : nullptr;
}

int WizardModemLink::LanguageOffset()
{
    RegWind* wizard = wizard_();
    return wizard ? wizard->Language().GetOffset() : 0;
}

void WizardModemLink::RemoteCommand(const char* code4, const char* tag4, const std::string& text)
{
    if (RegWind* wizard = wizard_())
        wizard->HandleRemoteCommand(code4, tag4, text);
}

void WizardModemLink::Write(const char* text, std::size_t length, bool newline)
{
    // Copied by length, so the text needs no terminator.
    if (trace_)
        trace_->DisplayBytes(std::string(text, length), newline);
}
