#pragma once
// The value forms of the launcher's INI files and the path rules built on
// them. Nothing here touches the system.
#include <string>

struct Pair {
    int first = 0;
    int second = 0;
};

struct Triple {
    int first = 0;
    int second = 0;
    int third = 0;
};

// Yes when the first character is "y" or "Y".
bool ParseYesNo(const std::string& text);
// C atol of the text; out-of-range values are held at the int limits.
int ParseNumber(const std::string& text);
// Read from the first 12 characters; the value changes only when the pair
// (triple) is complete within them, and the return tells whether it was.
bool ParsePair(const std::string& text, Pair* value);
bool ParseTriple(const std::string& text, Triple* value);

// The running program's folder with its last backslash; a "\DEBUG\" and
// then a "\RELEASE\" in it (case-sensitive) cut it after their first "\".
std::string GetBaseDirectory(const std::string& programPath);
// A "runpath" starting with "[WINDIR]" stands for the Windows directory.
std::string ExpandRunPath(const std::string& runPath, const std::string& windowsDirectory);
// folder + "\" + name, as the launcher builds its commands and paths.
std::string JoinPath(const std::string& folder, const std::string& name);
// An "uninstallexe" that is empty or starts with "0" counts as absent.
bool IsAbsentProgram(const std::string& name);
bool StartsWith(const std::string& text, const char* prefix);

// An uninstall command: the program is the text before its first "-", the
// parameters everything from that "-" on (none without a "-").
struct ShellCommand {
    std::string program;
    std::string parameters;
    bool hasParameters = false;
};
ShellCommand SplitUninstallCommand(const std::string& command);
