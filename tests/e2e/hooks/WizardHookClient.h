#pragma once
#include <windows.h>

#include <map>
#include <string>

// The end-to-end tests' side of the wizard test build's hooks.

// The record as the wizard dumps it: list name -> tag -> value.
using RecordDump = std::map<std::string, std::map<std::string, std::string>>;

// Asks the wizard to write its record into dumpPath (the file its
// FW_RECORD_DUMP names) and reads it back.
RecordDump DumpRecord(HWND wizard, const std::string& dumpPath);

// Hands the wizard a remote command as the modem method's server would.
void SendRemoteCommand(HWND wizard, const char* code, const char* tag, const std::string& text);

// Shows the wizard's page of that index, every page's rules taken off so
// that none refuses to be left; gives the page shown (-1 when the wizard
// did not answer) and the page count.
int ShowPage(HWND wizard, int index, int* pageCount = nullptr);

// Makes Wine report the given version ("win98", "win95", "win7") to the
// program of that file name.
bool SetWineVersion(const std::string& programFileName, const char* version);

// The registration status the wizard stored for a product ("" when none),
// and its removal, so a test starts from no status.
std::string StoredStatus(const char* product);
void ClearStoredStatus(const char* product);

// Removes the wizard's remembered answers (its data file in the Windows
// folder), so a run starts from the script's own values.
void ForgetRememberedAnswers();
