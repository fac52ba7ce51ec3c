/*
 * Joins three popups into one date whose value is written as month/day/year. The constructor makes
 * the popups and fills the days; the months and years come later through SetLists. UpdateDays fits
 * the day list to the chosen month and year, and runs after a value is set and after a choice in
 * one of the popups. Constraint, font and enabling are handed on to all three.
 */
#include "KvDateField.h"

#include "DateFieldRules.h"
#include "KvPopup.h"
#include "StringTableMgr.h"

#include <cstdio>
#include <vector>

namespace {

constexpr long kPopupCommand = 1;

struct PopupPlace {
    const char* tag;
    int id;
    int left, right;
};
// Row i describes popups_[i], so the order must agree with kMonth, kDay and kYear.
const PopupPlace kPlaces[3] = {
    {"abcd", 1, 0, 59},
    {"abce", 2, 64, 123},
    {"abcf", 3, 128, 187},
};

// "3/14/2020" gives three parts. Text without a slash, even empty text, still gives one part, so
// the result is never empty.
std::vector<std::string> SplitAtSlashes(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t slash = text.find('/', from);
        parts.push_back(text.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos)
            return parts;
        from = slash + 1;
    }
}

}  // namespace

KvDateField::KvDateField(KvInStream& in, KvWind* parent) : KvDateField(ReadLine(in), parent) {}

ElementLine KvDateField::ReadLine(KvInStream& in)
{
    ElementLine line = KvBasicWindow::ReadLine(in);
    line.flags = static_cast<unsigned>(in.ReadNumber());
    return line;
}

KvDateField::KvDateField(const ElementLine& line, KvWind* parent) : KvBasicWindow(line, parent)
{
    SetFlags(line.flags);
    // The date stands for its popups in the record.
    AddFlags(kFlagComposite);

    // Stays zero without a window, which makes the bottom of the popups 0.
    RECT client = {};
    if (Handle())
        GetClientRect(Handle(), &client);
    for (int i = 0; i < 3; ++i) {
        KRect place;
        place.left = kPlaces[i].left;
        place.right = kPlaces[i].right;
        place.bottom = client.bottom;
        popups_[i] = AddChild(std::make_unique<KvPopup>(this, place, kPlaces[i].id, kPopupCommand, GetFlags()));
        popups_[i]->SetTag(kPlaces[i].tag);
    }
    FillDays(kFullDayItems);
}

void KvDateField::FillDays(int count)
{
    DateFieldRules::BuildDayList(dayList_, count, GetTableString("Day", 1, "DFLD"));
    // What a required rule's message calls the day popup.
    dayList_.SetName(dayList_.GetItemText(0));
    popups_[kDay]->Fill(dayList_);
}

void KvDateField::SetLists(const KvStringList* monthList, const KvStringList* yearList)
{
    if (monthList)
        popups_[kMonth]->Fill(*monthList);
    if (yearList)
        popups_[kYear]->Fill(*yearList);
}

void KvDateField::UpdateDays()
{
    KvPopup* day = popups_[kDay];
    // Taken before FillDays can replace the items, so that the user's day can be put back if it
    // still fits.
    const std::string dayText = day->Text();
    const int needed = DateFieldRules::DayItemCount(popups_[kMonth]->GetState(), popups_[kYear]->Text());
    // A count of 0 leaves the list alone, and an unchanged count saves filling it again.
    if (needed != 0 && needed != day->ItemCount())
        FillDays(needed);
    if (day->ItemCount() > 0)
        day->SetText(DateFieldRules::KeptDayText(dayText, day->ItemCount()).c_str());
}

char* KvDateField::GetValue(char* buffer, int size)
{
    // The month goes out as its popup's state and not its text: state 3 with "14" and "2020" gives
    // "3/14/2020". A longer date is cut to the buffer.
    if (size > 0)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%ld/%s/%s", popups_[kMonth]->GetState(),
                      popups_[kDay]->Text().c_str(), popups_[kYear]->Text().c_str());
    return buffer;
}

void KvDateField::SetValue(const char* text)
{
    std::vector<std::string> parts = SplitAtSlashes(text ? text : "");
    popups_[kMonth]->SetStateText(parts[0].c_str());
    // A missing day leaves the day empty and ends the split there.
    popups_[kDay]->SetValue(parts.size() > 1 ? parts[1].c_str() : "");
    // A missing year leaves the year popup as it was, unlike a missing day, which empties its
    // popup.
    if (parts.size() > 2)
        popups_[kYear]->SetValue(parts[2].c_str());
    // Comes last because the number of days depends on the month and year just set.
    UpdateDays();
}

bool KvDateField::Validate()
{
    // Stops at the first popup that fails, so the later ones are not asked.
    for (KvPopup* p : popups_)
        if (!p->Validate())
            return false;
    return true;
}

void KvDateField::SetConstraint(Constraint* constraint)
{
    KvWind::SetConstraint(constraint);
    for (KvPopup* p : popups_)
        p->SetConstraint(constraint);
}

void KvDateField::SetFont(KvFont* font)
{
    for (KvPopup* p : popups_)
        p->SetFont(font);
}

void KvDateField::EnableAll(bool enable)
{
    Enable(enable);
    for (KvPopup* p : popups_)
        p->Enable(enable);
}

long KvDateField::OnEvent(KvWind* source, int code, long argument)
{
    // State changes of the popups end here; the page is not told of them.
    if (code == kEventStateChanged)
        return 0;
    if (code == kEventListChoice)
        for (KvPopup* p : popups_)
            if (source == p) {
                // Done before the event goes on, so whoever handles it and reads the date gets the
                // adjusted day.
                UpdateDays();
                break;
            }
    return KvWind::OnEvent(source, code, argument);
}
