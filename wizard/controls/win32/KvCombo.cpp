#include "KvCombo.h"

#include "ChoiceText.h"
#include "SelectionRequired.h"
#include "TextRoutines.h"

#include <cstring>

namespace {
constexpr std::size_t kMaxEntry = 255;
}  // namespace

KvCombo::KvCombo(KvInStream& in, KvWind* parent, unsigned defaultFlags)
    : KvCombo(ReadLine(in), parent, defaultFlags)
{
}

ElementLine KvCombo::ReadLine(KvInStream& in)
{
    return ReadCommandElementLine(in, 98);
}

KvCombo::KvCombo(const ElementLine& line, KvWind* parent, unsigned defaultFlags) : KvControl(parent)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    const int id = line.id;
    command_ = line.command;
    const unsigned flags = line.flags;
    initialText_ = line.text;
    TrimRight(initialText_);
    // Needed before Create, as the flags decide whether the list can be typed into.
    flags_ = flags | defaultFlags;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL;
    style |= (flags_ & kFlagPreselectOrEditable) ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
    // The height is that of the opened list.
    Create(style, r.left, r.top, r.Width(), r.Height(), parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
}

KvCombo::KvCombo(KvWind* parent, const KRect& r, int id) : KvControl(parent)
{
    Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
}

int KvCombo::EntryCount() const
{
    return Handle() ? GetCount() : 0;
}

long KvCombo::CurrentSelection() const
{
    // Without a window the stored state is all there is.
    if (!Handle())
        return state_;
    const int sel = GetCurSel();
    return sel == CB_ERR ? -1 : sel;
}

void KvCombo::Fill(const KvStringList& list)
{
    HWND h = Handle();
    if (h)
        ResetContent();
    // Emptied together with the window's list, because alternative value i belongs to entry i.
    altValues_.RemoveAll();
    SetName(list.GetName().c_str());
    bool withAlt = (flags_ & kFlagListAltValues) != 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        std::string entry = list.GetItemText(i).substr(0, kMaxEntry);
        if (withAlt) {
            std::string shown, alt;
            SplitEntry(entry, &shown, &alt);
            entry = shown;
            altValues_.AddItem(alt);
        }
        if (h)
            AddString(entry.c_str());
    }
    // Selects the first entry and raises the state event; an empty list ends at -1.
    SetState(0);
    // With kFlagCheckValue entry 0 already reads as an empty value, so no prompt text is needed to
    // recognise it.
    if (!(flags_ & kFlagCheckValue))
        prompt_ = Text();
    else
        prompt_.clear();
}

void KvCombo::SetValue(const char* text)
{
    HWND h = Handle();
    if (!text || !h)
        return;
    // Text that matches no entry changes nothing unless the list is editable.
    const int at = FindStringExact(text);
    if (at != CB_ERR) {
        SetState(at);
    } else if (flags_ & kFlagPreselectOrEditable) {
        // Typed text is no entry: no entry stays selected under it.
        SetCurSel(-1);
        // Set directly, so no state event is raised.
        state_ = -1;
        SetText(text);
    }
}

char* KvCombo::GetValue(char* buffer, int size)
{
    // KvControl::GetValue tests state_ for 0, so it must first match the window.
    state_ = CurrentSelection();
    return KvControl::GetValue(buffer, size);
}

char* KvCombo::GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize)
{
    // The record gets the entry shown, the first one of a check-style list
    // included: only the list's own value (GetValue) counts it as nothing.
    long index = GetState();
    KvWind::GetValue(buffer, size);
    if (!altBuffer || !*altBuffer)
        return buffer;
    if (!(flags_ & kFlagListAltValues)) {
        *altBuffer = nullptr;
        return buffer;
    }
    altValues_.GetItemText(index, *altBuffer, static_cast<std::size_t>(altSize > 0 ? altSize : 0));
    return buffer;
}

// Reading the state is not silent: storing it through KvControl::SetState raises the state event.
// CurrentSelection is the way to look without that.
long KvCombo::GetState(char* buffer)
{
    // Stored without selecting it again: in an editable list that would put
    // the entry's text over what the user typed.
    KvControl::SetState(CurrentSelection());
    return KvControl::GetState(buffer);
}

long KvCombo::SetState(long index)
{
    int count = EntryCount();
    // In a list of 5 entries, 7 becomes 4 and -3 becomes 0; in an empty list every index becomes
    // -1.
    if (index > count - 1)
        index = count - 1;
    if (index < 0)
        index = count > 0 ? 0 : -1;
    if (Handle())
        SetCurSel(static_cast<int>(index));
    return KvControl::SetState(index);
}

bool KvCombo::OnReflectedCommand(int code)
{
    if (code != CBN_SELCHANGE)
        return false;
    long sel = CurrentSelection();
    // The window already shows the choice; store it and tell the page.
    KvControl::SetState(sel);
    SendEvent(kEventListChoice, sel);
    return true;
}

bool KvCombo::Validate()
{
    if (!ChoiceRequired(constraint_))
        return true;
    char value[100];
    GetValue(value, sizeof value);
    const char* message = "A selection must be made from the %s list";
    bool valid = true;
    // An empty value counts as no choice too, which covers entry 0 of a list with kFlagCheckValue.
    if (prompt_ == value || value[0] == '\0') {
        ShowSelectionRequired(message, name_);
        valid = false;
    }
    // An entry such as "--None--" is no choice either, wherever it stands in the list.
    if (std::strncmp(value, "--", 2) == 0) {
        ShowSelectionRequired(message, name_);
        valid = false;
    }
    return valid;
}
