#pragma once
#include "ModemCall.h"
#include "ModemPorts.h"

#include <string>

class DialogStaticDisplayer;
class StatusDialog;

// The call's view of the deliveries' status dialog: its icon control, its
// status line (the dialog's displayer) and the idle routine of the waits,
// which keeps the windows answering and reads the cancel flag.
class ModemCallStatus : public ModemCallUi, public ModemSink, public ModemIdle {
public:
    ModemCallStatus(StatusDialog& dialog, DialogStaticDisplayer& line) : dialog_(dialog), line_(line) {}

    // ModemCallUi
    void ShowIcon(int icon) override;
    void StartIconCycle(int first, int last) override;
    void StopIconCycle(int icon) override;
    void Hide() override;
    bool Cancelled() override;
    // ModemSink: the status line.
    void Write(const char* text, std::size_t length, bool newline) override;
    // ModemIdle
    bool KeepAlive() override;

    static constexpr int kTextControl = 2012;
    static constexpr int kIconControl = 2013;

private:
    StatusDialog& dialog_;
    DialogStaticDisplayer& line_;
    bool pacing_ = false;
    std::string pending_;
    bool pendingNewline_ = false;
};
