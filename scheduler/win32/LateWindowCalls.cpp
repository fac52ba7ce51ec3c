// The scheduler binds the window system (user32 and gdi32) at its first
// call rather than at its start: a logon with nothing due then loads
// neither, and the scheduler ends about as fast as an empty program. Each
// call the program makes has its import slot here, first pointing at a
// stub that loads the library, finds the function, stores it in the slot
// and jumps to it; later calls go straight through the slot.
//
// A call missing from this list is still bound at the start through the
// import library; the build then stops (CheckStartImports.cmake) and names
// the library, so that the list is completed.
#include <windows.h>

extern "C" void* __stdcall ResolveWindowCall(void** slot, const char* library, const char* name)
{
    HMODULE module = LoadLibraryA(library);
    void* function = module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
    // Without the window system there is no way to go on, nor to say so.
    if (!function)
        ExitProcess(127);
    *slot = function;
    return function;
}

extern "C" const char fw_library_user32[] = "user32.dll";
extern "C" const char fw_library_gdi32[] = "gdi32.dll";

// library, the function's name, its decorated name in the import library.
#define FW_LATE(library, name, decorated)                                                       \
    extern "C" const char fw_name_##name[] = #name;                                             \
    extern "C" void fw_stub_##name();                                                           \
    extern "C" void* fw_slot_##name __asm__("__imp__" decorated);                               \
    void* fw_slot_##name = reinterpret_cast<void*>(&fw_stub_##name);                            \
    __asm__(".text\n_fw_stub_" #name ":\n"                                                      \
            "\tpushl $_fw_name_" #name "\n"                                                     \
            "\tpushl $_fw_library_" #library "\n"                                               \
            "\tpushl $__imp__" decorated "\n"                                                   \
            "\tcall _ResolveWindowCall@12\n"                                                    \
            "\tjmp *%eax\n");

FW_LATE(gdi32, CreateFontA, "CreateFontA@56")
FW_LATE(gdi32, DeleteObject, "DeleteObject@4")
FW_LATE(gdi32, GetDeviceCaps, "GetDeviceCaps@8")
FW_LATE(gdi32, SetTextColor, "SetTextColor@8")
FW_LATE(user32, CallWindowProcA, "CallWindowProcA@20")
FW_LATE(user32, CreateDialogParamA, "CreateDialogParamA@20")
FW_LATE(user32, CreateWindowExA, "CreateWindowExA@48")
FW_LATE(user32, DefWindowProcA, "DefWindowProcA@16")
FW_LATE(user32, DestroyWindow, "DestroyWindow@4")
FW_LATE(user32, DialogBoxParamA, "DialogBoxParamA@20")
FW_LATE(user32, DispatchMessageA, "DispatchMessageA@4")
FW_LATE(user32, EndDialog, "EndDialog@8")
FW_LATE(user32, GetClassInfoA, "GetClassInfoA@12")
FW_LATE(user32, GetDC, "GetDC@4")
FW_LATE(user32, GetDlgCtrlID, "GetDlgCtrlID@4")
FW_LATE(user32, GetDlgItem, "GetDlgItem@8")
FW_LATE(user32, GetMessageA, "GetMessageA@16")
FW_LATE(user32, GetPropA, "GetPropA@8")
FW_LATE(user32, GetWindowTextA, "GetWindowTextA@12")
FW_LATE(user32, GetWindowTextLengthA, "GetWindowTextLengthA@4")
FW_LATE(user32, LoadCursorA, "LoadCursorA@8")
FW_LATE(user32, LoadIconA, "LoadIconA@8")
FW_LATE(user32, MessageBeep, "MessageBeep@4")
FW_LATE(user32, PeekMessageA, "PeekMessageA@20")
FW_LATE(user32, PostQuitMessage, "PostQuitMessage@4")
FW_LATE(user32, RegisterClassA, "RegisterClassA@4")
FW_LATE(user32, ReleaseDC, "ReleaseDC@8")
FW_LATE(user32, RemovePropA, "RemovePropA@8")
FW_LATE(user32, SendMessageA, "SendMessageA@16")
FW_LATE(user32, SetDlgItemTextA, "SetDlgItemTextA@12")
FW_LATE(user32, SetPropA, "SetPropA@12")
FW_LATE(user32, SetWindowLongA, "SetWindowLongA@12")
FW_LATE(user32, SetWindowPos, "SetWindowPos@28")
FW_LATE(user32, TranslateMessage, "TranslateMessage@4")
