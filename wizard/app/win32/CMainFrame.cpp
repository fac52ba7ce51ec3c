#include "CMainFrame.h"

#include "Dialog.h"
#include "ResourceIds.h"
#include "SystemFunction.h"

#include <commctrl.h>

#include <cstdio>

namespace {

// The status bar's panes: the message line and the three key indicators.
constexpr int kStatusPanes = 4;

// The about box: what memory and disk space the computer has.
class AboutBox : public fw::Dialog {
protected:
    bool OnInitDialog() override
    {
        char text[64];
        MEMORYSTATUS memory = {};
        memory.dwLength = sizeof memory;
        GlobalMemoryStatus(&memory);
        std::snprintf(text, sizeof text, "%lu KB", static_cast<unsigned long>(memory.dwTotalPhys / 1024));
        SetDlgItemTextA(Handle(), IDC_ABOUT_MEMORY, text);

        char directory[MAX_PATH] = "";
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        if (GetCurrentDirectoryA(sizeof directory, directory) != 0 && directory[0] != '\0' && directory[1] == ':' &&
            GetDiskFreeSpaceA(nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
            // In 64 bits: a large disk's byte count does not fit 32.
            const unsigned long long freeBytes =
                static_cast<unsigned long long>(freeClusters) * sectorsPerCluster * bytesPerSector;
            std::snprintf(text, sizeof text, "%lu KB Free on %c:", static_cast<unsigned long>(freeBytes / 1024),
                          directory[0]);
        } else {
            std::snprintf(text, sizeof text, "Unavailable");
        }
        SetDlgItemTextA(Handle(), IDC_ABOUT_DISK, text);
        return true;
    }

    bool OnCommand(int id, int, HWND) override
    {
        if (id == IDOK || id == IDCANCEL)
            EndDialog(id);
        return true;
    }
};

}  // namespace

bool CMainFrame::CreateHidden()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterClass("FormwellFrame", CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                  LoadIconA(instance, MAKEINTRESOURCEA(IDR_FRAME)));
    // A build without the frame's resources still gets its frame.
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_FRAME));
    if (!Create("FormwellFrame", "", WS_OVERLAPPEDWINDOW, 0, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr,
                menu)) {
        if (menu)
            DestroyMenu(menu);
        return false;
    }
    return true;
}

void CMainFrame::AddBars()
{
    // The bars are the common controls' and the frame is never shown, so
    // they are made once the first page is up rather than at the start.
    if (!Handle() || toolbar_ || statusBar_)
        return;
    using ToolbarFn = HWND(WINAPI*)(HWND, DWORD, UINT, int, HINSTANCE, UINT_PTR, LPCTBBUTTON, int, int, int, int,
                                    int, UINT);
    using StatusFn = HWND(WINAPI*)(LONG, LPCSTR, HWND, UINT);
    static const auto createToolbar = fw::BindSystemFunction<ToolbarFn>("COMCTL32.DLL", "CreateToolbarEx");
    static const auto createStatus = fw::BindSystemFunction<StatusFn>("COMCTL32.DLL", "CreateStatusWindowA");
    HINSTANCE instance = GetModuleHandleA(nullptr);
    const TBBUTTON buttons[] = {
        {0, IDM_FILE_PRINT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {1, IDM_FILE_PRINT_PREVIEW, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {2, IDM_APP_ABOUT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    };
    if (createToolbar && FindResourceA(instance, MAKEINTRESOURCEA(IDR_FRAME), reinterpret_cast<LPCSTR>(RT_BITMAP)))
        toolbar_ = createToolbar(Handle(), WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, IDR_FRAME, 3, instance,
                                   IDR_FRAME, buttons, sizeof buttons / sizeof buttons[0], 16, 15, 16, 15,
                                   sizeof(TBBUTTON));
    if (createStatus)
        statusBar_ = createStatus(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "Ready", Handle(), 0xE801);
    if (statusBar_) {
        int edges[kStatusPanes] = {200, 250, 300, -1};
        SendMessageA(statusBar_, SB_SETPARTS, kStatusPanes, reinterpret_cast<LPARAM>(edges));
    }
    RECT client = {};
    GetClientRect(Handle(), &client);
    SendMessageA(Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void CMainFrame::ShowAbout()
{
    AboutBox box;
    box.DoModal(MAKEINTRESOURCEA(IDD_ABOUT), Handle());
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        // The print view draws without a palette of its own: nothing to realise.
        return 0;
    case WM_SIZE:
        if (toolbar_)
            SendMessageA(toolbar_, TB_AUTOSIZE, 0, 0);
        if (statusBar_)
            SendMessageA(statusBar_, WM_SIZE, wParam, lParam);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_APP_ABOUT) {
            ShowAbout();
            return 0;
        }
        break;
    default:
        break;
    }
    return fw::Window::WindowProc(message, wParam, lParam);
}
