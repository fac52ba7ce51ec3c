#pragma once
// What the launcher's button and state rules do to the desktop: the window
// half carries it out with the shell and the button windows; tests record it.
#include <string>

class LauncherUi {
public:
    virtual ~LauncherUi() = default;
    // Shows the licence text modally; true when it was accepted.
    virtual bool ShowLicence(int product, const std::string& text) = 0;
    virtual void ChangeDirectory(const std::string& path) = 0;
    // ShellExecute "open" without owner or working directory, SW_SHOWNORMAL;
    // `parameters` is null for none. The result is ignored.
    virtual void Open(const std::string& file, const char* parameters) = 0;
    // Ends the message loop with exit code 0.
    virtual void EndLauncher() = 0;
    // Ends the process at once with exit code 0.
    virtual void ExitNow() = 0;
    virtual void SetProductCaption(int product, const std::string& caption) = 0;
    virtual void ShowUninstallButton(int product, bool show) = 0;
};
