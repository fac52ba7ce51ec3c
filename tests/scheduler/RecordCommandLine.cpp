// Stands in for the wizard when the scheduler starts it: writes its own
// command line, byte for byte, into the file named by
// FW_COMMAND_LINE_RECORD and ends.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("FW_COMMAND_LINE_RECORD", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return 1;
    const char* line = GetCommandLineA();
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, line, lstrlenA(line), &written, nullptr);
    CloseHandle(file);
    return 0;
}
