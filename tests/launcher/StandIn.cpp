// Stands in for the sample disc's programs: the installer, the uninstaller,
// the products and the documents the launcher opens. It carries out the
// lines of "<own name>.actions" beside it, then writes its start into the
// file named by FW_LAUNCHER_RECORD (one line: name|parameters|folder), or,
// without that variable, tells a person in a message box that it started.
//
// Action lines, fields separated by "|", "[WINDIR]" standing for the Windows
// directory and relative paths for files beside the program:
//   copy|from|to            (creates the folder of "to")
//   delete|path
//   setreg|key|value|text   (under HKEY_LOCAL_MACHINE)
//   delreg|key|value
#include "Resources.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string WindowsDirectory()
{
    char directory[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(directory, sizeof directory);
    return std::string(directory, length < sizeof directory ? length : 0);
}

std::string Expand(const std::string& text, const std::string& ownFolder)
{
    std::string result = text;
    if (result.compare(0, 8, "[WINDIR]") == 0)
        result = WindowsDirectory() + result.substr(8);
    if (result.size() < 2 || result[1] != ':')
        result = ownFolder + result;
    return result;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|'))
        fields.push_back(field);
    return fields;
}

void MakeFolders(const std::string& path)
{
    for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
}

void Carry(const std::vector<std::string>& f, const std::string& ownFolder)
{
    if (f.size() == 3 && f[0] == "copy") {
        const std::string to = Expand(f[2], ownFolder);
        MakeFolders(to);
        CopyFileA(Expand(f[1], ownFolder).c_str(), to.c_str(), FALSE);
    } else if (f.size() == 2 && f[0] == "delete") {
        DeleteFileA(Expand(f[1], ownFolder).c_str());
    } else if (f.size() == 4 && f[0] == "setreg") {
        HKEY key;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, f[1].c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) == ERROR_SUCCESS) {
            const std::string text = f[3].compare(0, 8, "[WINDIR]") == 0 ? Expand(f[3], ownFolder) : f[3];
            RegSetValueExA(key, f[2].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>(text.size() + 1));
            RegCloseKey(key);
        }
    } else if (f.size() == 3 && f[0] == "delreg") {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, f[1].c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, f[2].c_str());
            RegCloseKey(key);
        }
    }
}

void Record(const std::string& file, const std::string& line)
{
    // Several stand-ins may start at once: retry while another one writes.
    for (int attempt = 0; attempt < 50; ++attempt) {
        HANDLE out = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out != INVALID_HANDLE_VALUE) {
            SetFilePointer(out, 0, nullptr, FILE_END);
            DWORD written = 0;
            WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
            CloseHandle(out);
            return;
        }
        Sleep(20);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    const std::string path = fw::ProgramPath();
    const std::size_t slash = path.rfind('\\');
    const std::string folder = path.substr(0, slash + 1);
    const std::string name = path.substr(slash + 1);
    const std::string stem = name.substr(0, name.rfind('.'));

    std::ifstream actions(folder + stem + ".actions");
    std::string line;
    while (std::getline(actions, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Carry(Split(line), folder);
    }

    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    const std::string parameters = commandLine ? commandLine : "";
    char record[MAX_PATH] = {};
    if (GetEnvironmentVariableA("FW_LAUNCHER_RECORD", record, sizeof record) > 0) {
        Record(record, name + "|" + parameters + "|" + current + "\r\n");
        return 0;
    }
    const std::string message = name + " started.\n\nParameters: " + parameters + "\nFolder: " + current;
    MessageBoxA(nullptr, message.c_str(), "Brightvale sample disc", MB_OK | MB_ICONINFORMATION);
    return 0;
}
