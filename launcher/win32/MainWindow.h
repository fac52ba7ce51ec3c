#pragma once
// The launcher window: a modeless dialog with the background picture, the
// text and the button table, and the window side of every button action.
#include "BackgroundPicture.h"
#include "Launcher.h"

#include <windows.h>

class MainWindow : public LauncherUi {
public:
    MainWindow(HINSTANCE instance, Launcher& launcher);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Makes the window and its buttons, sizes, centres and shows it.
    bool CreateMainWindow(int screenWidth, int screenHeight);
    HWND Handle() const { return window_; }

    bool ShowLicence(int product, const std::string& text) override;
    void ChangeDirectory(const std::string& path) override;
    void Open(const std::string& file, const char* parameters) override;
    void EndLauncher() override;
    void ExitNow() override;
    void SetProductCaption(int product, const std::string& caption) override;
    void ShowUninstallButton(int product, bool show) override;

private:
    struct Slot {
        HWND window = nullptr;
        bool exists = false;
    };

    static INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnCommand(HWND from);
    HWND CreateButton(int slot, const std::string& caption, Pair position, Pair size);
    void DrawPicture(HDC dc, int x, int y);
    void BuildPalette();

    HINSTANCE instance_;
    Launcher& launcher_;
    HWND window_ = nullptr;
    Slot buttons_[kButtonSlots];
    HFONT font_ = nullptr;
    BackgroundPicture picture_;
    HPALETTE palette_ = nullptr;
};
