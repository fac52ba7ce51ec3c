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

// Starts the wizard program without remembered answers (a remembered box
// would be unticked by the walk's click) and walks it to the sending page;
// *wizard is its window.
bool StartShippedWizardAtRegister(UiDriver& ui, const std::string& program, const std::string& work, HWND* wizard,
                                  std::string* why);

// The shown one of the wizard's elements with the tag (several pages have
// buttons of one tag).
HWND ShownElement(UiDriver& ui, HWND wizard, const char* tag);
