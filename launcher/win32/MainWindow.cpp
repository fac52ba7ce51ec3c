#include "MainWindow.h"

#include "LicenceDialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <vector>

namespace {
// The button handlers compare the sender with these slots, and painting
// brings these back over the picture.
constexpr int kCommandSlots = 45;
constexpr int kRepaintedSlots = 40;
constexpr int kFontWeight = 100;
}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Launcher& launcher)
    : instance_(instance), launcher_(launcher), picture_(launcher.Picture())
{
    const LauncherConfig& c = launcher_.Config();
    font_ = CreateFontA(c.textSize, 0, 0, 0, kFontWeight, 0, 0, 0, 0, 0, 0, 0, 0, c.textFont.c_str());
    BuildPalette();
}

MainWindow::~MainWindow()
{
    if (window_) {
        SetWindowLongPtrA(window_, DWLP_USER, 0);
        DestroyWindow(window_);
    }
    if (font_)
        DeleteObject(font_);
    if (palette_)
        DeleteObject(palette_);
}

void MainWindow::BuildPalette()
{
    const std::vector<PaletteColour> colours = picture_.PaletteColours();
    if (colours.empty())
        return;
    std::vector<char> storage(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(colours.size());
    PALETTEENTRY* entries = logical->palPalEntry;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        entries[i].peRed = colours[i].red;
        entries[i].peGreen = colours[i].green;
        entries[i].peBlue = colours[i].blue;
        entries[i].peFlags = 0;
    }
    palette_ = CreatePalette(logical);
}

bool MainWindow::CreateMainWindow(int screenWidth, int screenHeight)
{
    InitCommonControls();
    window_ = CreateDialogParamA(instance_, "IDD_DIALOG1", nullptr, MainWindowProc, reinterpret_cast<LPARAM>(this));
    if (!window_)
        return false;

    const LauncherConfig& c = launcher_.Config();
    CreateButton(kExitSlot, "Exit", c.exitPosition, c.buttonSize);
    if (c.catalog)
        CreateButton(kCatalogSlot, c.catalogText, c.catalogPosition, c.buttonSize);
    if (c.registration)
        CreateButton(kRegistrationSlot, c.registrationText, c.registrationPosition, c.buttonSize);
    if (c.manual)
        CreateButton(kManualSlot, c.manualText, c.manualPosition, c.buttonSize);
    const std::vector<InstallEntry>& products = launcher_.Products();
    for (std::size_t k = 0; k < products.size(); ++k) {
        const InstallEntry& e = products[k];
        const int slot = kFirstProductSlot + static_cast<int>(k);
        if (e.installed)
            CreateButton(slot, e.runButtonText, e.runPosition, e.buttonSize);
        else
            CreateButton(slot, e.installButtonText, e.installPosition, e.buttonSize);
        if (e.uninstall) {
            HWND button = CreateButton(kFirstUninstallSlot + static_cast<int>(k), e.uninstallButtonText,
                                       e.uninstallPosition, e.buttonSize);
            if (!e.installed)
                ShowWindow(button, SW_HIDE);
        }
    }

    SetWindowTextA(window_, c.windowTitle.c_str());
    const int width = c.windowSize.first;
    const int height = c.windowSize.second;
    SetWindowPos(window_, nullptr, (screenWidth - width) / 2, (screenHeight - height - 20) / 2, width, height,
                 SWP_NOZORDER);
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    return true;
}

HWND MainWindow::CreateButton(int slot, const std::string& caption, Pair position, Pair size)
{
    HWND button = CreateWindowA("BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, position.first,
                                position.second, size.first, size.second, window_, nullptr, instance_, nullptr);
    // The captions use the window's own font rather than the system font.
    SendMessageA(button, WM_SETFONT, SendMessageA(window_, WM_GETFONT, 0, 0), FALSE);
    buttons_[slot].window = button;
    buttons_[slot].exists = button != nullptr;
    return button;
}

INT_PTR CALLBACK MainWindow::MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(window, DWLP_USER, lParam);
            return TRUE;
        }
        auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, DWLP_USER));
        if (message == WM_NCDESTROY)
            SetWindowLongPtrA(window, DWLP_USER, 0);
        return self && self->OnMessage(message, wParam, lParam) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

bool MainWindow::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_CLOSE:
        PostQuitMessage(0);
        return true;
    case WM_COMMAND:
        OnCommand(reinterpret_cast<HWND>(lParam));
        return true;
    default:
        return false;
    }
}

void MainWindow::OnPaint()
{
    const LauncherConfig& c = launcher_.Config();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    if (c.backgroundArt)
        DrawPicture(dc, 0, 0);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(c.textColor.first, c.textColor.second, c.textColor.third));
    RECT box = {c.textPosition.first, c.textPosition.second, c.textPosition.first + c.textBoxSize.first,
                c.textPosition.second + c.textBoxSize.second};
    DrawTextA(dc, c.text.c_str(), -1, &box, DT_WORDBREAK);
    SelectObject(dc, oldFont);
    EndPaint(window_, &paint);
    for (int slot = 0; slot < kRepaintedSlots; ++slot) {
        if (buttons_[slot].exists)
            InvalidateRect(buttons_[slot].window, nullptr, TRUE);
    }
}

// Draws into the paint's device context, so that a partial repaint redraws
// only its own part and leaves the text outside it in place.
void MainWindow::DrawPicture(HDC dc, int x, int y)
{
    if (!picture_.HasPicture() || !palette_)
        return;
    HPALETTE oldPalette = SelectPalette(dc, palette_, FALSE);
    RealizePalette(dc);
    StretchDIBits(dc, x, y, picture_.Width(), picture_.Height(), 0, 0, picture_.Width(), picture_.Height(),
                  picture_.Pixels(), static_cast<const BITMAPINFO*>(picture_.Info()), DIB_RGB_COLORS, SRCCOPY);
    SelectPalette(dc, oldPalette, FALSE);
}

void MainWindow::OnCommand(HWND from)
{
    for (int slot = 0; slot < kCommandSlots; ++slot) {
        if (buttons_[slot].exists && buttons_[slot].window == from) {
            launcher_.DoButton(slot, *this);
            return;
        }
    }
}

bool MainWindow::ShowLicence(int, const std::string& text)
{
    return ShowLicenceDialog(instance_, window_, text);
}

void MainWindow::ChangeDirectory(const std::string& path)
{
    SetCurrentDirectoryA(path.c_str());
}

void MainWindow::Open(const std::string& file, const char* parameters)
{
    ShellExecuteA(nullptr, "open", file.c_str(), parameters, nullptr, SW_SHOWNORMAL);
}

void MainWindow::EndLauncher()
{
    PostQuitMessage(0);
}

void MainWindow::ExitNow()
{
    ExitProcess(0);
}

void MainWindow::SetProductCaption(int product, const std::string& caption)
{
    const Slot& slot = buttons_[kFirstProductSlot + product];
    if (slot.exists)
        SetWindowTextA(slot.window, caption.c_str());
}

void MainWindow::ShowUninstallButton(int product, bool show)
{
    const Slot& slot = buttons_[kFirstUninstallSlot + product];
    if (slot.exists)
        ShowWindow(slot.window, show ? SW_SHOW : SW_HIDE);
}
