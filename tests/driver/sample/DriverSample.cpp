// driver_sample.exe: a small window for the UI driver's own tests. It holds
// one control of each kind the driver reads and works, each tagged the way
// the wizard tags its elements, and answers what the driver does with
// visible changes: status text, title, enabled and shown states.
//
//   driver_sample.exe [/exit=N]    N: the exit code when the window closes
#include "FwTag.h"
#include "SampleLayout.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char kDetailsClass[] = "FwDriverSampleDetails";

// Shared by WinMain and both window procedures. WinMain fills arguments and exitCode before it
// creates the window, because WM_CREATE already shows the arguments.
struct State {
    int exitCode = 0;
    int presses = 0;
    HWND main = nullptr;
    HWND details = nullptr;
    std::string arguments;
};
State state;

HWND Child(int id)
{
    return GetDlgItem(state.main, id);
}

void SetStatus(const std::string& text)
{
    SetWindowTextA(Child(sample::kStatus), text.c_str());
}

void Tag(HWND window, const char* tag)
{
    // The packed tag itself is stored as the property's value, widened to the size of a handle; it
    // is not a handle to anything.
    SetPropA(window, kFwTagProperty, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(FwTagPack(tag))));
}

DWORD ChildStyle(int id)
{
    switch (id) {
    case sample::kName:
        return WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // Starts disabled to match the unchecked kNews box; OnCommand keeps the two in step from then
    // on.
    case sample::kMail:
        return WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED;
    case sample::kNews:
        return WS_TABSTOP | BS_AUTOCHECKBOX;
    case sample::kCountry:
        return WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    case sample::kApply:
        return WS_TABSTOP | BS_DEFPUSHBUTTON;
    case sample::kDirectory:
    case sample::kArguments:
        return SS_LEFT | SS_NOPREFIX;  // paths and arguments may hold '&'
    default:
        return SS_LEFT;
    }
}

void CreateChildren(HWND main)
{
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const sample::Child& child : sample::kChildren) {
        // For a child window the menu parameter carries the control id, which GetDlgItem and
        // WM_COMMAND use later.
        HWND window = CreateWindowExA(0, child.className, child.text, WS_CHILD | WS_VISIBLE | ChildStyle(child.id),
                                      child.x, child.y, child.width, child.height, main,
                                      reinterpret_cast<HMENU>(static_cast<std::intptr_t>(child.id)),
                                      GetModuleHandleA(nullptr), nullptr);
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        Tag(window, child.tag);
    }
    // Without CBS_SORT the items keep the array's order, so index 1 is "Belgium". None is selected
    // here, which is why the hint starts out visible.
    for (const char* country : sample::kCountries)
        SendMessageA(GetDlgItem(main, sample::kCountry), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(country));

    char directory[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof directory, directory);
    SetWindowTextA(GetDlgItem(main, sample::kDirectory), directory);
    SetWindowTextA(GetDlgItem(main, sample::kArguments), state.arguments.c_str());
}

void ShowDetails()
{
    // At most one details window exists at a time. DetailsProc clears the handle when it is
    // destroyed, so a later command can open a new one.
    if (state.details)
        return;
    // A popup's position is in screen coordinates: 560 + 40 and 380 + 60 put it at (600, 440). The
    // main window is its owner, so it is destroyed along with it.
    state.details = CreateWindowExA(0, kDetailsClass, sample::kDetailsTitle, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                    sample::kLeft + 40, sample::kTop + 60, 300, 120, state.main, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
}

void OnCommand(int id, int code)
{
    switch (id) {
    case sample::kApply:
        if (code == BN_CLICKED) {
            // The count runs on for the life of the program: the third press gives the title
            // "Driver Sample - pressed 3" and the status "Pressed 3".
            ++state.presses;
            const std::string count = std::to_string(state.presses);
            SetWindowTextA(state.main, (std::string(sample::kTitle) + sample::kPressedTitle + count).c_str());
            SetStatus(sample::kStatusPressed + count);
        }
        break;
    // The dialog manager turns Escape into this command. It only changes the status; the window
    // stays open.
    case IDCANCEL:
        SetStatus(sample::kStatusCancelled);
        break;
    case sample::kNews:
        if (code == BN_CLICKED) {
            // BS_AUTOCHECKBOX has already toggled the box when BN_CLICKED arrives, so this reads
            // the new state.
            const bool on = SendMessageA(Child(sample::kNews), BM_GETCHECK, 0, 0) == BST_CHECKED;
            EnableWindow(Child(sample::kMail), on);
            SetStatus(on ? sample::kStatusNewsOn : sample::kStatusNewsOff);
        }
        break;
    case sample::kCountry:
        if (code == CBN_SELCHANGE) {
            HWND combo = Child(sample::kCountry);
            const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
            char item[64] = "";
            // The length excludes the terminating null, so an item of up to 63 characters fits the
            // 64 bytes. With no selection item stays empty and the status is just "Country: ".
            if (index != CB_ERR && SendMessageA(combo, CB_GETLBTEXTLEN, index, 0) < LRESULT(sizeof item))
                SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item));
            SetStatus(std::string(sample::kStatusCountry) + item);
            ShowWindow(Child(sample::kHint), index == CB_ERR ? SW_SHOW : SW_HIDE);
        }
        break;
    case sample::kShowDetails:
        ShowDetails();
        break;
    default:
        break;
    }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try {
        switch (message) {
        case WM_CREATE:
            // WM_CREATE arrives before CreateWindowExA returns in WinMain, so the handle is stored
            // here for Child and SetStatus to use from the start.
            state.main = window;
            CreateChildren(window);
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case DM_GETDEFID:
            // IsDialogMessage asks the window for its default button on Enter.
            return MAKELRESULT(sample::kApply, DC_HASDEFID);
        case WM_DESTROY:
            // The parent gets WM_DESTROY while its children still exist, so they can still be
            // found by id. Window properties have to be removed before their window is gone.
            for (const sample::Child& child : sample::kChildren)
                RemovePropA(GetDlgItem(window, child.id), kFwTagProperty);
            // The code travels in WM_QUIT's wParam and becomes WinMain's return value.
            PostQuitMessage(state.exitCode);
            return 0;
        default:
            break;
        }
    } catch (...) {
        // Nothing may unwind into user32.
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK DetailsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_DESTROY)
        state.details = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
}

int ExitCodeArgument(const char* commandLine)
{
    // Takes the first "/exit=" anywhere in the command line and skips its six characters. strtol
    // stops at the first character that is not part of the number: "/exit=7 /x" gives 7, while
    // "/exit=x" or no such argument gives 0.
    const char* found = strstr(commandLine, "/exit=");
    return found ? static_cast<int>(strtol(found + 6, nullptr, 10)) : 0;
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    state.arguments = commandLine ? commandLine : "";
    state.exitCode = ExitCodeArgument(state.arguments.c_str());

    WNDCLASSA mainClass = {};
    mainClass.lpfnWndProc = MainProc;
    mainClass.hInstance = instance;
    mainClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    mainClass.hbrBackground = CreateSolidBrush(RGB(sample::kBackRed, sample::kBackGreen, sample::kBackBlue));
    mainClass.lpszClassName = sample::kClassName;
    // The copy shares the instance and cursor; the procedure, background and name are replaced
    // below.
    WNDCLASSA detailsClass = mainClass;
    detailsClass.lpfnWndProc = DetailsProc;
    // A class background may be a system colour index plus one in place of a brush.
    detailsClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    detailsClass.lpszClassName = kDetailsClass;
    if (!RegisterClassA(&mainClass) || !RegisterClassA(&detailsClass))
        return 100;

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The layout gives the client size. AdjustWindowRectEx grows the rectangle by borders and
    // caption, moving left and top below zero, so the window's size is the difference of the
    // edges.
    RECT frame = {0, 0, sample::kClientWidth, sample::kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND main = CreateWindowExA(0, sample::kClassName, sample::kTitle, style, sample::kLeft, sample::kTop,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                nullptr);
    if (!main)
        return 101;
    // The window was created without WS_VISIBLE, so it appears only now, with its children in
    // place.
    ShowWindow(main, show);
    UpdateWindow(main);
    // A plain window, unlike a dialog box, gives no control the first focus by itself.
    SetFocus(GetDlgItem(main, sample::kName));

    MSG msg;
    // Ends on WM_QUIT, for which GetMessageA returns 0, and on its error result of -1.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // As in the wizard: Tab, Enter and Escape work through the dialog manager.
        if (!IsDialogMessageA(main, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
