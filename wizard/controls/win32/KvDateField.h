#pragma once
#include "KvBasicWindow.h"
#include "KvStringList.h"

class KvPopup;

// A date (DATEFIELD) picked with three popups for month, day and year;
// the day list follows the month and the year. Its value is
// "month/day/year": the month's item number, the day and year shown.
class KvDateField : public KvBasicWindow {
public:
    enum Part { kMonth = 0, kDay = 1, kYear = 2 };
    static constexpr int kFullDayItems = 32;

    // Reads tag x y w h id flags.
    KvDateField(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvDateField(const ElementLine& line, KvWind* parent);

    // Fills the month and year popups from the script's lists.
    void SetLists(const KvStringList* monthList, const KvStringList* yearList);

    char* GetValue(char* buffer, int size) override;
    void SetValue(const char* text) override;
    bool Validate() override;
    void SetConstraint(Constraint* constraint) override;
    // The popups take the font; the field's own window does not.
    void SetFont(KvFont* font) override;
    long OnEvent(KvWind* source, int code, long argument) override;
    // The field's window and its three popups.
    virtual void EnableAll(bool enable);

    // Brings the day list up to date for the month and year shown.
    void UpdateDays();
    KvPopup* Popup(Part part) const { return popups_[part]; }

private:
    void FillDays(int count);

    KvPopup* popups_[3] = {};   // children, deleted with them
    KvStringList dayList_;
};
