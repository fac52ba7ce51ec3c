#include "KvPopup.h"

#include "PopupMenuPlan.h"
#include "SelectionRequired.h"

namespace {
std::string ItemText(HMENU menu, int item)
{
    char text[256] = "";
    if (!menu || GetMenuStringA(menu, static_cast<UINT>(item), text, sizeof text, MF_BYCOMMAND) <= 0)
        return std::string();
    return text;
}

bool HasItem(HMENU menu, int item)
{
    // GetMenuState answers -1 for a missing item; an existing one may well have state 0.
    return menu && GetMenuState(menu, static_cast<UINT>(item), MF_BYCOMMAND) != static_cast<UINT>(-1);
}
}  // namespace

KvPopup::KvPopup(KvInStream& in, KvWind* parent) : KvPopup(ReadLine(in), parent) {}

KvPopup::KvPopup(const ElementLine& line, KvWind* parent) : KvPushButton(line, parent)
{
    if (Text() == "_")
        SetText("");
    prompt_ = Text();
    menu_ = CreatePopupMenu();
}

KvPopup::KvPopup(KvWind* parent, const KRect& r, int id, long command, unsigned flags) : KvPushButton(parent)
{
    command_ = command;
    Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, id);
    SetWindow(this);
    AddFlags(flags);
    if (command_ == 0)
        Enable(false);
    menu_ = CreatePopupMenu();
}

KvPopup::~KvPopup()
{
    // Destroying the menu also destroys the submenus attached to it.
    if (menu_)
        DestroyMenu(menu_);
}

void KvPopup::Fill(const KvStringList& list)
{
    SetName(list.GetName().c_str());
    Build(PopupMenuPlan(list, (flags_ & kFlagListAltValues) != 0));
}

void KvPopup::Build(const PopupMenuPlan& plan)
{
    if (!menu_)
        return;
    // Deleting position 0 moves the next item up, so the loop empties the menu; DeleteMenu frees
    // any submenu along with its item.
    while (GetMenuItemCount(menu_) > 0)
        DeleteMenu(menu_, 0, MF_BYPOSITION);
    HMENU into = menu_;
    for (const PopupMenuPlan::Entry& e : plan.Entries()) {
        switch (e.step) {
        case PopupMenuPlan::Step::Item:
        case PopupMenuPlan::Step::ColumnItem: {
            UINT how = MF_STRING | (e.step == PopupMenuPlan::Step::ColumnItem ? MF_MENUBARBREAK : 0);
            AppendMenuA(into, how, static_cast<UINT_PTR>(e.id), e.text.c_str());
            break;
        }
        case PopupMenuPlan::Step::OpenSubmenu: {
            HMENU sub = CreatePopupMenu();
            // Once attached, a submenu belongs to menu_. One that could not be attached is
            // destroyed here, and its items go into the menu currently being filled.
            if (sub && AppendMenuA(menu_, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), e.text.c_str()))
                into = sub;
            else if (sub)
                DestroyMenu(sub);
            break;
        }
        case PopupMenuPlan::Step::CloseSubmenu:
            into = menu_;
            break;
        }
    }
    altValues_.RemoveAll();
    for (const std::string& alt : plan.AltValues())
        altValues_.AddItem(alt);
    itemCount_ = plan.ItemCount();
    if (plan.HasCaption())
        SetText(plan.Caption().c_str());
    prompt_ = plan.Prompt();
}

long KvPopup::SetState(long state)
{
    long was = KvControl::SetState(state);
    // A number with no item leaves the caption as it is.
    if (HasItem(menu_, static_cast<int>(state) + 1))
        SetText(ItemText(menu_, static_cast<int>(state) + 1).c_str());
    return was;
}

char* KvPopup::GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize)
{
    // The caption whatever the state: only GetValue leaves out a
    // check-style popup's state 0.
    KvWind::GetValue(buffer, size);
    if (!altBuffer || !*altBuffer)
        return buffer;
    if (!(flags_ & kFlagListAltValues)) {
        *altBuffer = nullptr;
        return buffer;
    }
    altValues_.GetItemText(static_cast<int>(state_), *altBuffer, static_cast<std::size_t>(altSize > 0 ? altSize : 0));
    return buffer;
}

bool KvPopup::Validate()
{
    if (!ChoiceRequired(constraint_))
        return true;
    char value[100];
    GetValue(value, sizeof value);
    // A caption still equal to the prompt means that no choice was made.
    if (prompt_ != value)
        return true;
    ShowSelectionRequired("A selection must be made from the %s popup menu", name_);
    return false;
}

int KvPopup::OpenMenu()
{
    HWND h = Handle();
    if (!h)
        return 0;
    int item = 0;
    // An empty menu would wait for a choice that cannot be made.
    if (menu_ && GetMenuItemCount(menu_) > 0) {
        RECT r;
        GetWindowRect(h, &r);
        item = static_cast<int>(TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD,
                                               r.left, r.top, 0, h, nullptr));
    }
    // The button no longer looks like the page's default, chosen from or not.
    SetButtonStyle(BS_PUSHBUTTON);
    return item;
}

void KvPopup::Choose(int item)
{
    if (item < 1 || item > PopupMenuPlan::kMaxItem)
        return;
    // The caption is set before the state, so whoever is told of the state change already reads
    // the new text. Item 3 gives state 2, and the event sent last carries 3.
    SetText(ItemText(menu_, item).c_str());
    SetState(item - 1);
    SendEvent(kEventListChoice, item);
}

void KvPopup::OnLButtonDown(POINT)
{
    // No default handling: the button is not pushed and takes no focus.
    int item = OpenMenu();
    // The window may have gone while the menu was open, so the handle is tested again.
    if (item > 0 && Handle())
        Choose(item);
}

bool KvPopup::OnCommand(int id, int code, HWND control)
{
    // A menu command has no control handle and code 0; the rest goes to the push button.
    if (control || code != 0 || id < 1 || id > PopupMenuPlan::kMaxItem)
        return KvPushButton::OnCommand(id, code, control);
    Choose(id);
    return true;
}
