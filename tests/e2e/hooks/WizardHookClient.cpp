/*
 * Reaches the wizard in two ways: by window messages that WizardTestHooks answers inside the
 * wizard's process, and by registry values and a file changed directly. The messages are sent with
 * a limit of 5 seconds, so a hung wizard cannot block a test for good. The registered message
 * names must match those in the WizardTestHooks constructor.
 */
#include "WizardHookClient.h"

#include "Files.h"
#include "WizardTestHooks.h"

#include <cstring>
#include <sstream>

RecordDump DumpRecord(HWND wizard, const std::string& dumpPath)
{
    DWORD_PTR result = 0;
    // The send returns after the wizard has handled the message, so by then the dump is written
    // and closed.
    SendMessageTimeoutA(wizard, RegisterWindowMessageA("Formwell.DumpRecord"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                        &result);
    std::string bytes;
    fw::ReadWholeFile(dumpPath, &bytes);
    RecordDump dump;
    std::istringstream in(bytes);
    std::string line, list;
    // After "[fields]", a line "LNAM:Lee" becomes dump["fields"]["LNAM"] = "Lee"; a tag repeated
    // in one list keeps its last value. The bare number under "[page]" has no colon at index 4 and
    // is left out.
    while (std::getline(in, line)) {
        if (line.size() > 2 && line[0] == '[')
            list = line.substr(1, line.size() - 2);
        else if (line.size() >= 5 && line[4] == ':')
            dump[list][line.substr(0, 4)] = line.substr(5);
    }
    return dump;
}

void SendRemoteCommand(HWND wizard, const char* code, const char* tag, const std::string& text)
{
    // Both code and tag must have at least 4 characters. SETF, PRDT and "3/5/2001" make 16 bytes,
    // with no terminator counted.
    std::string bytes = std::string(code, 4) + std::string(tag, 4) + text;
    COPYDATASTRUCT data = {WizardTestHooks::kRemoteCommandData, static_cast<DWORD>(bytes.size()), &bytes[0]};
    DWORD_PTR result = 0;
    SendMessageTimeoutA(wizard, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &result);
}

int ShowPage(HWND wizard, int index, int* pageCount)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(wizard, RegisterWindowMessageA("Formwell.ShowPage"), static_cast<WPARAM>(index), 0,
                             SMTO_ABORTIFHUNG, 5000, &result))
        return -1;
    if (pageCount)
        *pageCount = HIWORD(result);
    // The cast to short turns a low word of 0xFFFF back into -1.
    return static_cast<short>(LOWORD(result));
}

bool SetWineVersion(const std::string& programFileName, const char* version)
{
    const std::string path = "Software\\Wine\\AppDefaults\\" + programFileName;
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG set = RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                                    static_cast<DWORD>(std::strlen(version) + 1));
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

namespace {
const char kStatusKey[] = "Software\\Halvory\\FormwellHome\\RegStatus";
}

std::string StoredStatus(const char* product)
{
    HKEY key;
    char value[64] = {};
    // One byte is held back so that the zeroed buffer still ends the string when the stored value
    // has no terminator.
    DWORD size = sizeof value - 1;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kStatusKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryValueExA(key, product, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
    }
    return value;
}

void ClearStoredStatus(const char* product)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kStatusKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, product);
        RegCloseKey(key);
    }
}

void ForgetRememberedAnswers()
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    DeleteFileA((std::string(windows) + "\\Formwell.dat").c_str());
}
