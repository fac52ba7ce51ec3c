#pragma once
#include <string>
#include <vector>

// Splits the argument part of a command line the way the C runtime does:
// blanks separate, double quotes group, backslashes escape only quotes.
std::vector<std::string> SplitCommandLine(const std::string& line);

// What the standard command-line treatment gathers: the shell command the
// program is asked to carry out, its file name and print switches.
class CommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE };

    virtual ~CommandLineInfo() = default;
    // Called once per argument; a flag has had one leading '/' or '-' removed.
    virtual void ParseParam(const char* param, bool flag, bool last);

    ShellCommand shellCommand = FileNew;
    std::string fileName;
    std::string printerName, driverName, portName;
    bool showSplash = true;

private:
    int printToArgs_ = 0;
};

// Feeds every argument of the command line to info.
void ParseCommandLine(const std::string& line, CommandLineInfo& info);
