/*
 * Builds and paints the launcher's window and carries out what its buttons ask for.
 * CreateMainWindow lays out the buttons from the configuration and the product states, recording
 * each in buttons_ under its slot number. A click arrives in OnCommand, which finds the slot by
 * window handle and passes it to Launcher::DoButton; the launcher then calls back into the
 * LauncherUi methods here. The font and palette are made before the window and deleted after it.
 */
#include "MainWindow.h"

#include "LicenceDialog.h"

#include <commctrl.h>
#include <shellapi.h>

#include <vector>

namespace {
// The button handlers compare the sender with these slots, and painting
// brings these back over the picture.
constexpr int kCommandSlots = 45;
// Both slot counts must stay within kButtonSlots, the length of buttons_.
constexpr int kRepaintedSlots = 40;
constexpr int kFontWeight = 100;
}  // namespace

// The launcher must have loaded its configuration by now, because the font's size and face are
// read from it here and are not updated later.
MainWindow::MainWindow(Launcher& launcher) : launcher_(launcher), picture_(launcher.Picture())
{
    const LauncherConfig& c = launcher_.Config();
    font_ = CreateFontA(c.textSize, 0, 0, 0, kFontWeight, 0, 0, 0, 0, 0, 0, 0, 0, c.textFont.c_str());
    BuildPalette();
}

MainWindow::~MainWindow()
{
    // The window goes while the font and palette it paints with still stand.
    Destroy();
    if (font_)
        DeleteObject(font_);
    if (palette_)
        DeleteObject(palette_);
}

// Leaves palette_ null when the picture has no palette colours, and DrawPicture then draws
// nothing.
void MainWindow::BuildPalette()
{
    const std::vector<PaletteColour> colours = picture_.PaletteColours();
    if (colours.empty())
        return;
    // LOGPALETTE already contains one entry and the others follow it in memory, so the structure
    // is built in a byte buffer. For 256 colours that is 8 + 256 * 4 = 1032 bytes, one entry more
    // than needed.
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

// Returns false only when the dialog cannot be made. The buttons, title and size are set before
// the window is shown, so it appears complete.
bool MainWindow::CreateMainWindow(int screenWidth, int screenHeight)
{
    InitCommonControls();
    if (!CreateModeless("IDD_DIALOG1", nullptr))
        return false;
    HWND window = Handle();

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
        // A product has one button for both installing and running. The state at start picks its
        // caption and position; later SetProductCaption changes the caption alone, so the button
        // stays where it was put here.
        if (e.installed)
            CreateButton(slot, e.runButtonText, e.runPosition, e.buttonSize);
        else
            CreateButton(slot, e.installButtonText, e.installPosition, e.buttonSize);
        if (e.uninstall) {
            HWND button = CreateButton(kFirstUninstallSlot + static_cast<int>(k), e.uninstallButtonText,
                                       e.uninstallPosition, e.buttonSize);
            // The button is made even when hidden, so that ShowUninstallButton can bring it up
            // later without creating it.
            if (!e.installed)
                ShowWindow(button, SW_HIDE);
        }
    }

    SetWindowTextA(window, c.windowTitle.c_str());
    const int width = c.windowSize.first;
    const int height = c.windowSize.second;
    // Centres the window, with 20 pixels of the height held back. A 640x480 window on a 1024x768
    // screen goes to 192, 134.
    SetWindowPos(window, nullptr, (screenWidth - width) / 2, (screenHeight - height - 20) / 2, width, height,
                 SWP_NOZORDER);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return true;
}

// The slot must be a valid index of buttons_. If the button cannot be made, exists stays false and
// the click, paint and caption code pass the slot over.
HWND MainWindow::CreateButton(int slot, const std::string& caption, Pair position, Pair size)
{
    Slot& s = buttons_[slot];
    s.exists = s.button.Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, position.first,
                               position.second, size.first, size.second, Handle(), 0);
    HWND button = s.button.Handle();
    // The captions use the window's own font rather than the system font.
    SendMessageA(button, WM_SETFONT, SendMessageA(Handle(), WM_GETFONT, 0, 0), FALSE);
    return button;
}

void MainWindow::OnClose()
{
    PostQuitMessage(0);
}

void MainWindow::OnPaint()
{
    const LauncherConfig& c = launcher_.Config();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    if (c.backgroundArt)
        DrawPicture(dc, 0, 0);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(c.textColor.first, c.textColor.second, c.textColor.third));
    // Position and size become corners: position 20,30 with size 200,100 gives the box 20,30 to
    // 220,130.
    RECT box = {c.textPosition.first, c.textPosition.second, c.textPosition.first + c.textBoxSize.first,
                c.textPosition.second + c.textBoxSize.second};
    DrawTextA(dc, c.text.c_str(), -1, &box, DT_WORDBREAK);
    // The old font goes back in so that font_ is no longer selected when the destructor deletes
    // it.
    SelectObject(dc, oldFont);
    EndPaint(Handle(), &paint);
    // Done after EndPaint. Invalidating a child button does not invalidate this window, so it does
    // not set off another OnPaint.
    for (int slot = 0; slot < kRepaintedSlots; ++slot) {
        if (buttons_[slot].exists)
            InvalidateRect(buttons_[slot].button.Handle(), nullptr, TRUE);
    }
}

// Draws into the paint's device context, so that a partial repaint redraws
// only its own part and leaves the text outside it in place.
void MainWindow::DrawPicture(HDC dc, int x, int y)
{
    if (!picture_.HasPicture() || !palette_)
        return;
    HPALETTE oldPalette = SelectPalette(dc, palette_, FALSE);
    // Realizing must follow the selection and precede the drawing, so that the picture's colours
    // are mapped on a display that uses palettes.
    RealizePalette(dc);
    StretchDIBits(dc, x, y, picture_.Width(), picture_.Height(), 0, 0, picture_.Width(), picture_.Height(),
                  picture_.Pixels(), static_cast<const BITMAPINFO*>(picture_.Info()), DIB_RGB_COLORS, SRCCOPY);
    SelectPalette(dc, oldPalette, FALSE);
}

bool MainWindow::OnCommand(int, int, HWND from)
{
    // Every button has id 0: the sender tells them apart.
    for (int slot = 0; slot < kCommandSlots; ++slot) {
        if (buttons_[slot].exists && buttons_[slot].button.Handle() == from) {
            launcher_.DoButton(slot, *this);
            break;
        }
    }
    return true;
}

bool MainWindow::ShowLicence(int, const std::string& text)
{
    return ShowLicenceDialog(Handle(), text);
}

void MainWindow::ChangeDirectory(const std::string& path)
{
    SetCurrentDirectoryA(path.c_str());
}

void MainWindow::Open(const std::string& file, const char* parameters)
{
    ShellExecuteA(nullptr, "open", file.c_str(), parameters, nullptr, SW_SHOWNORMAL);
}

// Only posts WM_QUIT. The current handler still runs to its end before the message loop sees it.
void MainWindow::EndLauncher()
{
    PostQuitMessage(0);
}

// Does not return, and no destructors of the launcher run. State has to be saved before the call,
// as DoProductButton does.
void MainWindow::ExitNow()
{
    ExitProcess(0);
}

void MainWindow::SetProductCaption(int product, const std::string& caption)
{
    const Slot& slot = buttons_[kFirstProductSlot + product];
    if (slot.exists)
        SetWindowTextA(slot.button.Handle(), caption.c_str());
}

void MainWindow::ShowUninstallButton(int product, bool show)
{
    const Slot& slot = buttons_[kFirstUninstallSlot + product];
    if (slot.exists)
        ShowWindow(slot.button.Handle(), show ? SW_SHOW : SW_HIDE);
}
