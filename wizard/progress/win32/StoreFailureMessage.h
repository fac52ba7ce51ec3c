#pragma once
#include <windows.h>

// Tells the user that something the wizard keeps on this computer could
// not be stored, in a message box over owner titled like it. The texts come
// from the wizard's string table (section "RGWN"), so a script can give
// them in the user's language.
enum class StoreFailure {
    Reminder = 20,   // the reminder the user asked for
    Answers = 21,    // the answers, in the data file
};
void ShowStoreFailure(HWND owner, StoreFailure what);
