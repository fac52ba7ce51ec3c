/*
 * Turns a list of entry strings into menu steps, alternate values, a caption and a prompt. Both
 * constructors end in Build, which walks the entries once, recognises a two-character prefix and
 * appends the step it calls for.
 */
#include "PopupMenuPlan.h"

#include "ChoiceText.h"
#include "KvStringList.h"

namespace {
std::vector<std::string> Items(const KvStringList& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetItemText(i));
    return items;
}

bool Begins(const std::string& s, const char* prefix)
{
    // A string shorter than two characters compares unequal, so no length test is needed.
    return s.compare(0, 2, prefix) == 0;
}
}  // namespace

PopupMenuPlan::PopupMenuPlan(const KvStringList& list, bool altValues)
{
    Build(Items(list), altValues);
}

PopupMenuPlan::PopupMenuPlan(const std::vector<std::string>& entries, bool altValues)
{
    Build(entries, altValues);
}

void PopupMenuPlan::Build(const std::vector<std::string>& entries, bool altValues)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        // Numbers follow list positions, counting submenu marks too: in File, ->More, Open the
        // last is item 3, with its alternate value at index 2.
        int id = static_cast<int>(i) + 1;
        if (i == 0 && !altValues) {
            hasCaption_ = true;
            caption_ = e;
        }
        if (Begins(e, "->")) {
            entries_.push_back({Step::OpenSubmenu, 0, e.substr(2)});
            altValues_.emplace_back();
            continue;
        }
        if (Begins(e, "--")) {
            entries_.push_back({Step::CloseSubmenu, 0, std::string()});
            altValues_.emplace_back();
            continue;
        }
        bool column = Begins(e, "-|");
        std::string text = column ? e.substr(2) : e;
        if (altValues) {
            std::string shown, alt;
            SplitEntry(text, &shown, &alt);
            text = shown;
            altValues_.push_back(alt);
        } else {
            altValues_.emplace_back();
        }
        // Tested after the alternate value is stored, so altValues_ keeps one element per entry.
        if (id > kMaxItem)
            continue;
        entries_.push_back({column ? Step::ColumnItem : Step::Item, id, text});
        ++itemCount_;
    }
    if (!entries.empty())
        prompt_ = entries.front();
}
