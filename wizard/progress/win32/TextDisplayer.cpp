/*
 * Appends text to an edit control by putting the caret at the end and replacing the empty
 * selection there. The target is looked up again for each call, and without one the text is
 * dropped.
 */
#include "TextDisplayer.h"

#include <string>

void TextDisplayer::AttachWindow(HWND parent, int controlId)
{
    parent_ = parent;
    controlId_ = controlId;
}

void TextDisplayer::AttachControl(HWND control)
{
    control_ = control;
}

HWND TextDisplayer::GetControl() const
{
    // A parent with a control id wins over a control attached directly.
    if (parent_ && controlId_)
        return GetDlgItem(parent_, controlId_);
    return control_;
}

void TextDisplayer::Clear()
{
    HWND target = GetControl();
    if (enabled_ && target)
        SetWindowTextA(target, "");
}

void TextDisplayer::Output(const char* data, std::int16_t length)
{
    HWND target = GetControl();
    if (!enabled_ || !target || !data || length <= 0)
        return;
    BeforeAppend(1000);
    // The edit message expects a terminating zero, which data with its separate length need not
    // have.
    const std::string text(data, static_cast<std::size_t>(length));
    SendMessageA(target, EM_SETSEL, 32000, 32000);
    SendMessageA(target, EM_SCROLLCARET, 0, 0);
    SendMessageA(target, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(target, EM_SETSEL, 32000, 32000);
    SendMessageA(target, EM_SCROLLCARET, 0, 0);
}
