#include "DialogStaticDisplayer.h"

#include <string>

HWND DialogStaticDisplayer::Target() const
{
    if (controlId_ == 0 || !dialog_ || !IsWindow(dialog_))
        return nullptr;
    return GetDlgItem(dialog_, controlId_);
}

void DialogStaticDisplayer::Clear()
{
    if (HWND target = Target())
        SetWindowTextA(target, "");
}

void DialogStaticDisplayer::Output(const char* data, std::int16_t length)
{
    HWND target = Target();
    if (!target)
        return;
    const std::string text = (data && length > 0) ? std::string(data, static_cast<std::size_t>(length)) : "";
    SetWindowTextA(target, text.c_str());
    // The delivery may not pump again for a while: show the text now.
    UpdateWindow(target);
}
