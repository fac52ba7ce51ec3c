#pragma once
#include "WizardMessageFilter.h"

#include <windows.h>

// What the end-to-end tests reach the wizard through, built only into the
// test build of the program: the registered message "Formwell.DumpRecord"
// writes the record and the current page to the file FW_RECORD_DUMP
// names, and WM_COPYDATA hands over a remote command (code, tag, then the
// text) as the modem method's server would send it. "Formwell.ShowPage"
// shows the page of index wParam for the page previews: the pages' rules
// are taken off first, so that no page refuses to be left; the answer is
// the page count in the high word and the page shown in the low word.
class WizardTestHooks : public WizardMessageFilter {
public:
    static constexpr ULONG_PTR kRemoteCommandData = 0x46575243;   // "FWRC"

    WizardTestHooks();
    bool Filter(RegWind& wizard, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    static void DumpRecord(RegWind& wizard);
    static LRESULT ShowPage(RegWind& wizard, int index);

    UINT dumpMessage_;
    UINT showPageMessage_;
};
