/*
 * Shows a message box for a failed store, passing a built-in English sentence and the enum's own
 * value (20 or 21) to the string table lookup. Those values are therefore table positions and must
 * not be renumbered alone.
 */
#include "StoreFailureMessage.h"

#include "StringTableMgr.h"

#include <string>

namespace {
const char* DefaultText(StoreFailure what)
{
    switch (what) {
    case StoreFailure::Reminder:
        return "The reminder could not be stored on this computer, so you would not be reminded. "
               "Please register now, or try Remind Me Later again.";
    case StoreFailure::Answers:
        return "Your answers could not be saved on this computer. They are kept while the registration "
               "stays open.";
    }
    return "";
}
}  // namespace

void ShowStoreFailure(HWND owner, StoreFailure what)
{
    const std::string text = GetTableString(DefaultText(what), static_cast<int>(what), "RGWN");
    char title[256] = "";
    if (owner)
        GetWindowTextA(owner, title, sizeof title);
    // Without an owner, or with an untitled one, the title is null and Windows puts in its default
    // caption.
    MessageBoxA(owner, text.c_str(), title[0] ? title : nullptr, MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
}
