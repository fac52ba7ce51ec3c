/*
 * Turns the text values of the launcher's settings into flags, numbers, pairs and triples, and
 * builds the paths and commands that depend on them. ParsePair and ParseTriple share one scanner,
 * ParseNumbers, and copy its result out only when it succeeds. The functions work on their
 * arguments alone and keep no state, so they can be called in any order.
 */
#include "LauncherValues.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {
// Only this many characters of a pair or triple are looked at.
constexpr std::size_t kExamined = 12;

// Reads count numbers (at most 3) separated by commas. For "120,45" and count 2 the comma stores
// 120 and the end of the text stores 45. Characters other than digits and commas are skipped, and
// numbers that are not given stay 0, so "7" as a pair is 7 and 0.
bool ParseNumbers(const std::string& text, int count, int* out)
{
    long long numbers[3] = {0, 0, 0};
    long long current = 0;
    int index = 0;
    for (std::size_t i = 0;; ++i) {
        // The end of the text ends the current number and the whole value;
        // a text of exactly 12 characters still reaches its end.
        if (i == text.size()) {
            if (index < count)
                numbers[index] = current;
            break;
        }
        // Reached when a 13th character exists and the value is still unfinished. Returning here
        // leaves out untouched.
        if (i == kExamined)
            return false;
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            current = current * 10 + (c - '0');
            // Holding the value at INT_MAX keeps the later cast to int in range: "9999999999"
            // gives 2147483647.
            if (current > INT_MAX)
                current = INT_MAX;
        } else if (c == ',') {
            numbers[index] = current;
            current = 0;
            if (++index == count)
                break;
        }
    }
    for (int n = 0; n < count; ++n)
        out[n] = static_cast<int>(numbers[n]);
    return true;
}
}  // namespace

bool ParseYesNo(const std::string& text)
{
    return !text.empty() && (text[0] == 'y' || text[0] == 'Y');
}

int ParseNumber(const std::string& text)
{
    // Text without leading digits gives 0. Where long is no wider than int, strtol does the
    // limiting itself and the two tests below have no effect.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool ParsePair(const std::string& text, Pair* value)
{
    int numbers[2];
    if (!ParseNumbers(text, 2, numbers))
        return false;
    value->first = numbers[0];
    value->second = numbers[1];
    return true;
}

bool ParseTriple(const std::string& text, Triple* value)
{
    int numbers[3];
    if (!ParseNumbers(text, 3, numbers))
        return false;
    value->first = numbers[0];
    value->second = numbers[1];
    value->third = numbers[2];
    return true;
}

std::string GetBaseDirectory(const std::string& programPath)
{
    const std::size_t lastSlash = programPath.rfind('\\');
    std::string base = lastSlash == std::string::npos ? std::string() : programPath.substr(0, lastSlash + 1);
    // Erasing from at + 1 keeps the backslash: "C:\src\DEBUG\" becomes "C:\src\".
    for (const char* cut : {"\\DEBUG\\", "\\RELEASE\\"}) {
        const std::size_t at = base.find(cut);
        if (at != std::string::npos)
            base.erase(at + 1);
    }
    return base;
}

std::string ExpandRunPath(const std::string& runPath, const std::string& windowsDirectory)
{
    static const char kWinDir[] = "[WINDIR]";
    if (!StartsWith(runPath, kWinDir))
        return runPath;
    // sizeof counts the terminating null, hence the - 1. With "C:\WINDOWS", "[WINDIR]\app" becomes
    // "C:\WINDOWS\app".
    return windowsDirectory + runPath.substr(sizeof kWinDir - 1);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder + "\\" + name;
}

bool IsAbsentProgram(const std::string& name)
{
    return name.empty() || name[0] == '0';
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

ShellCommand SplitUninstallCommand(const std::string& command)
{
    ShellCommand result;
    const std::size_t dash = command.find('-');
    if (dash == std::string::npos) {
        result.program = command;
        return result;
    }
    result.program = command.substr(0, dash);
    // The "-" itself stays with the parameters: "uninst.exe -f log" passes "-f log".
    result.parameters = command.substr(dash);
    result.hasParameters = true;
    return result;
}
