#pragma once
// The licence dialog "IDD_DIALOG2": the text, Accept and Decline.
#include <windows.h>

#include <string>

// Shows the dialog modally over `owner`; true when Accept was clicked.
bool ShowLicenceDialog(HWND owner, const std::string& text);
