#pragma once
// The launcher window: a modeless dialog with the background picture, the
// text and the button table, and the window side of every button action.
#include "BackgroundPicture.h"
#include "Button.h"
#include "Dialog.h"
#include "Launcher.h"

#include <windows.h>

class MainWindow : public fw::Dialog, public LauncherUi {
public:
    explicit MainWindow(Launcher& launcher);
    ~MainWindow() override;

    // Makes the window and its buttons, sizes, centres and shows it.
    bool CreateMainWindow(int screenWidth, int screenHeight);

    bool ShowLicence(int product, const std::string& text) override;
    void ChangeDirectory(const std::string& path) override;
    void Open(const std::string& file, const char* parameters) override;
    void EndLauncher() override;
    void ExitNow() override;
    void SetProductCaption(int product, const std::string& caption) override;
    void ShowUninstallButton(int product, bool show) override;

protected:
    void OnPaint() override;
    void OnClose() override;
    bool OnCommand(int id, int code, HWND from) override;

private:
    struct Slot {
        fw::Button button;
        bool exists = false;
    };

    HWND CreateButton(int slot, const std::string& caption, Pair position, Pair size);
    void DrawPicture(HDC dc, int x, int y);
    void BuildPalette();

    Launcher& launcher_;
    Slot buttons_[kButtonSlots];
    HFONT font_ = nullptr;
    BackgroundPicture picture_;
    HPALETTE palette_ = nullptr;
};
