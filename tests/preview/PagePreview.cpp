// Pictures of every page of a page script, as the real wizard shows them:
//
//   page_preview.exe SCRIPT FOLDER
//
// starts the wizard's test build (bin\test\BRV2.exe) on SCRIPT as its
// development script, shows each page in turn through the test build's
// page hook (no page's rules are checked, nothing is sent) and saves the
// wizard's window as FOLDER\page-00.bmp, page-01.bmp... The wizard is then
// ended without saving. The remembered answers of the prefix's data file
// are set aside for the run, so every page shows the script's own values.
// Exit code 0 when every page was shown and saved, 1 otherwise (the reason
// on standard error), 2 for wrong arguments.
#include "UiDriver.h"
#include "WizardHookClient.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

int Fail(const std::string& why)
{
    std::fprintf(stderr, "page_preview: %s\n", why.c_str());
    return 1;
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

// The wizard's data file moves aside while the previews are made and comes
// back afterwards, whatever happens in between.
class DataFileAside {
public:
    DataFileAside()
    {
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, sizeof windows);
        path_ = std::string(windows) + "\\Formwell.dat";
        aside_ = path_ + ".preview";
        DeleteFileA(aside_.c_str());
        moved_ = MoveFileA(path_.c_str(), aside_.c_str()) != 0;
    }
    ~DataFileAside()
    {
        DeleteFileA(path_.c_str());
        if (moved_)
            MoveFileA(aside_.c_str(), path_.c_str());
    }

private:
    std::string path_, aside_;
    bool moved_ = false;
};

int Preview(const std::string& script, const std::string& folder)
{
    std::ifstream in(script, std::ios::binary);
    if (!in)
        return Fail("cannot read the script " + script);
    std::ostringstream text;
    text << in.rdbuf();

    CreateDirectoryA(folder.c_str(), nullptr);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string work = std::string(temp) + "fwpreview\\";
    CreateDirectoryA(work.c_str(), nullptr);
    std::ofstream(work + "testEN.dat", std::ios::binary) << text.str();

    DataFileAside aside;
    UiDriver ui;
    ui.SetTimeout(15000);
    UiDriver::UseUnmanagedWindows("BRV2.exe");
    if (!ui.Start(UiDriver::ProgramDirectory() + "test\\BRV2.exe", "", work))
        return Fail(ui.LastError());
    HWND wizard = ui.WaitForWindow();
    if (!wizard || !ui.Settle())
        return Fail("the wizard did not show a window: " + ui.LastError());

    int pages = 0;
    if (ShowPage(wizard, 0, &pages) < 0 || pages == 0)
        return Fail("the wizard has no pages");
    for (int i = 0; i < pages; ++i) {
        const int shown = ShowPage(wizard, i);
        ui.Settle();
        if (shown != i)
            return Fail("page " + std::to_string(i) + " could not be shown");
        char name[32];
        std::snprintf(name, sizeof name, "page-%02d.bmp", i);
        if (!ui.SaveScreenshot(folder + name, wizard))
            return Fail(ui.LastError());
    }
    ui.Terminate();
    std::printf("%d pages\n", pages);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: page_preview SCRIPT FOLDER\n");
        return 2;
    }
    return Preview(argv[1], WithSlash(argv[2]));
}
