// The start-up benchmark's baseline: the least a Win32 program with a
// window can do, a modeless dialog from a template shown at once, built
// with the wizard's toolchain and flags. Built a second time importing the
// wizard's system DLLs, to show what loading them costs.
#include <windows.h>

#include <cstdio>
#ifdef FW_BARE_WIZARD_IMPORTS
#include <commctrl.h>
#include <shellapi.h>
#endif

namespace {
INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(dialog);
            PostQuitMessage(0);
        }
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(dialog);
        PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}
double Milliseconds(const LARGE_INTEGER& t)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart ? t.QuadPart * 1000.0 / f.QuadPart : 0;
}

// With FW_STARTUP_TRACE set, the clock readings at the entry and once the
// window is shown go to that file as the wizard's marks do, written after
// the window is up so that the baseline pays nothing before it.
void WriteMarks(const LARGE_INTEGER& entry)
{
    LARGE_INTEGER shown;
    QueryPerformanceCounter(&shown);
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("FW_STARTUP_TRACE", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "mark entry %.3f\nmark first page shown %.3f\n", Milliseconds(entry), Milliseconds(shown));
        std::fclose(f);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    LARGE_INTEGER entry;
    QueryPerformanceCounter(&entry);
#ifdef FW_BARE_WIZARD_IMPORTS
    // The same system DLLs as the wizard, loaded before the first line runs.
    static void* volatile imported[] = {reinterpret_cast<void*>(&ShellExecuteA),
                                        reinterpret_cast<void*>(&RegCloseKey),
                                        reinterpret_cast<void*>(&CreateFontA)};
    (void)imported;
    InitCommonControls();
#endif
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(100), nullptr, Procedure, 0);
    if (!dialog)
        return 1;
    ShowWindow(dialog, SW_SHOW);
    WriteMarks(entry);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return 0;
}
