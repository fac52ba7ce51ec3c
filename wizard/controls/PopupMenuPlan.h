#pragma once
#include <string>
#include <vector>

class KvStringList;

// What a popup's menu is made of, worked out from its list: items with
// their numbers, column breaks, submenus, the alternate values, the caption
// and the prompt.
class PopupMenuPlan {
public:
    // Item numbers beyond this cannot be chosen, so such entries get no item.
    static constexpr int kMaxItem = 800;

    enum class Step {
        Item,           // item `id` with `text` in the menu being filled
        ColumnItem,     // the same, starting a new column with a bar
        OpenSubmenu,    // a submenu named `text` in the top menu; items go into it
        CloseSubmenu,   // items go to the top menu again
    };
    struct Entry {
        Step step;
        int id;   // item number: list position + 1; 0 for the submenu steps
        std::string text;
    };

    // altValues: entries are written as text, '^', alternate value.
    PopupMenuPlan(const KvStringList& list, bool altValues);
    PopupMenuPlan(const std::vector<std::string>& entries, bool altValues);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The alternate value of item n at index n - 1. Entries that make no
    // item keep an empty place, so a chosen item finds its own value.
    const std::vector<std::string>& AltValues() const { return altValues_; }
    bool HasCaption() const { return hasCaption_; }
    const std::string& Caption() const { return caption_; }
    // The first entry as written.
    const std::string& Prompt() const { return prompt_; }
    int ItemCount() const { return itemCount_; }

private:
    void Build(const std::vector<std::string>& entries, bool altValues);

    std::vector<Entry> entries_;
    std::vector<std::string> altValues_;
    bool hasCaption_ = false;
    std::string caption_;
    std::string prompt_;
    int itemCount_ = 0;
};
