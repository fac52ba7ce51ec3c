#pragma once
#include <windows.h>

#include <string>

class UiDriver;

// Fills the shipped pages in with one buyer's answers, through the wizard
// test build, and stops on the page that sends, with no method chosen yet.
// False, with what stopped it in *why, when a page would not move on.
// A last name of the caller's tells one run's registration from another's.
bool WalkShippedWizardToRegister(UiDriver& ui, HWND wizard, std::string* why,
                                 const std::string& lastName = "Lee");

// The shown one of the wizard's elements with the tag (several pages have
// buttons of one tag).
HWND ShownElement(UiDriver& ui, HWND wizard, const char* tag);
