/*
 * Makes the group element from its script line and holds the focus handling its subclasses share.
 * A line can be read and built in one constructor, or read first by ReadLine and built later from
 * the ElementLine. A group window that gets the focus asks OnGroupFocus first; only when that
 * gives false does the ordinary handling run.
 */
#include "KvBasicGroup.h"

namespace {
ElementLine ReadGroupLine(KvInStream& in, bool readRest)
{
    ElementLine line = KvBasicWindow::ReadLine(in);
    line.flags = static_cast<unsigned>(in.ReadNumber());
    // Without readRest the stream stays right after the flags.
    if (readRest)
        in.ReadRestOfLine(511);
    return line;
}
}  // namespace

KvBasicGroup::KvBasicGroup(KvInStream& in, KvWind* parent, bool readRest)
    : KvBasicGroup(ReadGroupLine(in, readRest), parent)
{
}

ElementLine KvBasicGroup::ReadLine(KvInStream& in)
{
    return ReadGroupLine(in, true);
}

KvBasicGroup::KvBasicGroup(const ElementLine& line, KvWind* parent) : KvBasicWindow(line, parent)
{
    AddFlags(line.flags);
    if (HWND h = Handle()) {
        // The tab stop lets the dialog manager give the group window itself the focus, which is
        // when OnGroupFocus is asked.
        SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | WS_TABSTOP);
        if (flags_ & kFlagHiddenGroup)
            ShowWindow(h, SW_HIDE);
    }
}

void KvBasicGroup::SetValue(const char*) {}

char* KvBasicGroup::GetValue(char* buffer, int size)
{
    if (size > 0)
        buffer[0] = '\0';
    return buffer;
}

char* KvBasicGroup::GetValueAndAlt(char* buffer, int size, char** altBuffer, int)
{
    GetValue(buffer, size);
    if (altBuffer)
        *altBuffer = nullptr;
    return buffer;
}

void KvBasicGroup::EndGroup() {}

void KvBasicGroup::PreselectFirst()
{
    // A member with kFlagCheckValue that uses KvControl::SetValue takes "1" as state 1; without
    // that flag it would become its text.
    if ((flags_ & kFlagPreselectOrEditable) && Handle() && !children_.empty())
        children_.front()->SetValue("1");
}

void KvBasicGroup::OnSetFocus(HWND previous)
{
    if (!OnGroupFocus())
        KvBasicWindow::OnSetFocus(previous);
}

void KvBasicGroup::FocusBeside(bool before)
{
    HWND h = Handle();
    HWND parentWindow = h ? GetParent(h) : nullptr;
    // Groups hand the focus on to each other; on a page made only of such
    // groups it would go round for ever, so a group hands it on once at a time.
    if (!parentWindow || passingFocus_)
        return;
    HWND next = GetNextDlgTabItem(parentWindow, h, before ? TRUE : FALSE);
    if (!next || next == h)
        return;
    // SetFocus delivers its messages before it returns, so the flag is still set if the focus
    // comes round to this group.
    passingFocus_ = true;
    SetFocus(next);
    passingFocus_ = false;
}

bool KvBasicGroup::PassTab(int code)
{
    if (code != kEventTabBack && code != kEventTabForward)
        return false;
    FocusBeside(code == kEventTabBack);
    return true;
}
