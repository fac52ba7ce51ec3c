#include "Win32ScriptEnvironment.h"

#include "Files.h"
#include "Resources.h"

#include "KvList.h"

#include <windows.h>

namespace {

char gOutOfMemoryTitle[64] = "BRV2";

void OutOfMemoryBox(const char* text)
{
    MessageBoxA(nullptr, text, gOutOfMemoryTitle, MB_OK | MB_ICONSTOP | MB_TOPMOST);
}

}  // namespace

Win32ScriptEnvironment::Win32ScriptEnvironment(std::string messageTitle) : title_(std::move(messageTitle))
{
    // A list that cannot grow tells the user before its action ends.
    lstrcpynA(gOutOfMemoryTitle, title_.c_str(), sizeof gOutOfMemoryTitle);
    SetOutOfMemoryNotice(OutOfMemoryBox);
}

std::string Win32ScriptEnvironment::ProgramDirectory()
{
    return fw::ProgramDirectory();
}

bool Win32ScriptEnvironment::ReadFile(const std::string& path, std::string* bytes)
{
    return fw::ReadWholeFile(path, bytes);
}

bool Win32ScriptEnvironment::FindTextResource(const std::string& name, const char** data, std::size_t* size)
{
    return fw::FindCustomResource("TEXT", name.c_str(), data, size);
}

bool Win32ScriptEnvironment::ReadRegistryText(Hive hive, const std::vector<std::string>& subkeys,
                                              const std::string& valueName, std::string* text)
{
    HKEY root = hive == Hive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key = root;
    for (const std::string& sub : subkeys) {
        HKEY next;
        LONG rc = RegOpenKeyExA(key, sub.c_str(), 0, KEY_READ, &next);
        if (key != root)
            RegCloseKey(key);
        if (rc != ERROR_SUCCESS)
            return false;
        key = next;
    }
    std::string value(256, '\0');
    DWORD size = 256;
    DWORD type = 0;
    LONG rc = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &size);
    // A longer value is read whole and then cut like every stored value,
    // rather than lost because it does not fit the first read.
    if (rc == ERROR_MORE_DATA && size > 256) {
        value.assign(size, '\0');
        rc = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value[0]), &size);
    }
    if (key != root)
        RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return false;
    value.resize(size < value.size() ? size : value.size());
    const std::size_t end = value.find('\0');
    if (end != std::string::npos)
        value.resize(end);
    *text = value.substr(0, 256);
    return true;
}

std::string Win32ScriptEnvironment::TempDirectory()
{
    char path[MAX_PATH + 1];
    DWORD n = GetTempPathA(MAX_PATH, path);
    // The call gives 0 on failure and the size needed when the buffer is too small; neither leaves
    // a path to use.
    if (n == 0 || n > MAX_PATH)
        return std::string();
    std::string p(path, n);
    // n is at least 1 here, so back() has a character to read.
    if (p.back() != '\\')
        p.push_back('\\');
    return p;
}

void Win32ScriptEnvironment::ShowQuestionMessage(const std::string& text)
{
    MessageBoxA(nullptr, text.c_str(), title_.c_str(), MB_OK | MB_ICONQUESTION | MB_TOPMOST);
}
