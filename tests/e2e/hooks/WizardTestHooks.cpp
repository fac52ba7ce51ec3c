/*
 * Runs inside the wizard: Filter picks the tests' messages out of the window's traffic, sets
 * *result and returns true, and returns false for everything else. Dumps and page jumps work
 * directly on the wizard's lists and pages.
 */
#include "WizardTestHooks.h"

#include "FieldList.h"
#include "KvRegPage.h"
#include "RegWind.h"

#include <cstdio>
#include <string>

namespace {
void DropConstraints(KvWind* element)
{
    element->SetConstraint(nullptr);
    for (KvWind* child : element->GetChildren())
        DropConstraints(child);
}
}  // namespace

WizardTestHooks::WizardTestHooks()
    : dumpMessage_(RegisterWindowMessageA("Formwell.DumpRecord")),
      showPageMessage_(RegisterWindowMessageA("Formwell.ShowPage"))
{
}

bool WizardTestHooks::Filter(RegWind& wizard, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Registered message numbers are known only at run time, so they are compared with if, not
    // switch.
    if (message == dumpMessage_) {
        DumpRecord(wizard);
        *result = 1;
        return true;
    }
    if (message == showPageMessage_) {
        *result = ShowPage(wizard, static_cast<int>(wParam));
        return true;
    }
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // At least 8 bytes are needed for code and tag; with fewer, cbData - 8 would wrap to a
        // huge length. Exactly 8 gives an empty text.
        if (data && data->dwData == kRemoteCommandData && data->cbData >= 8) {
            const char* bytes = static_cast<const char*>(data->lpData);
            wizard.HandleRemoteCommand(bytes, bytes + 4, std::string(bytes + 8, data->cbData - 8));
            *result = 1;
            return true;
        }
    }
    return false;
}

void WizardTestHooks::DumpRecord(RegWind& wizard)
{
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("FW_RECORD_DUMP", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return;
    static const char* const names[] = {"fields", "headers", "initial", "alternate", "blank"};
    // The order of names must match the indexes GetList takes.
    for (int list = 0; list < 5; ++list) {
        std::fprintf(out, "[%s]\n", names[list]);
        const FieldList& l = wizard.GetList(list);
        for (int i = 0; i < l.Count(); ++i) {
            std::string line;
            l.At(i).WriteLine(line, '\n');
            std::fwrite(line.data(), 1, line.size(), out);
        }
    }
    std::fprintf(out, "[page]\n%d\n", wizard.CurrentPage());
    std::fclose(out);
}

LRESULT WizardTestHooks::ShowPage(RegWind& wizard, int index)
{
    // Nothing here puts the constraints back, so they are gone for later steps too.
    for (int i = 0; i < wizard.PageCount(); ++i)
        if (KvRegPage* page = wizard.Page(i))
            DropConstraints(page);
    wizard.GoToPage(index);
    // Page 2 of 9 is packed as 0x00090002, which the client splits again.
    return MAKELRESULT(wizard.CurrentPage() & 0xFFFF, wizard.PageCount() & 0xFFFF);
}
