/*
 * Sets up a wizard page, reading its title after the base dialog's part, and keeps its rules in
 * the order added.
 */
#include "KvRegPage.h"

KvRegPage::KvRegPage(KvInStream& in, KvWind* parent, HWND parentWindow) : KvBasicDialog(in, parent, parentWindow)
{
    std::string title = in.ReadText(255);
    // An empty title, or one starting with an underscore, sets no text.
    if (!title.empty() && title[0] != '_')
        SetText(title.c_str());
}

void KvRegPage::AddRule(const std::string& text)
{
    rules_.push_back(text);
}

const std::vector<std::string>& KvRegPage::GetRules() const
{
    return rules_;
}
