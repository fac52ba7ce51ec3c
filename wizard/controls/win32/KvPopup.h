#pragma once
#include "KvPushButton.h"
#include "KvStringList.h"

class PopupMenuPlan;

// A button that opens a menu of choices from a script LIST (POPUP), also
// made without a script line by the date field.
class KvPopup : public KvPushButton {
public:
    // From a POPUP line after its list name: as a PUSHBUTTON line.
    KvPopup(KvInStream& in, KvWind* parent);
    KvPopup(const ElementLine& line, KvWind* parent);
    // A popup placed by another element: a push button that is no tab stop.
    KvPopup(KvWind* parent, const KRect& rect, int id, long command, unsigned flags);
    ~KvPopup() override;

    void Fill(const KvStringList& list);

    // The state, and the caption becomes the text of item state + 1.
    long SetState(long state) override;
    char* GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize) override;
    bool Validate() override;

    // Opens the menu under the button as a press of the left button does;
    // gives the item chosen, or 0.
    int OpenMenu();
    // The user chose item n.
    void Choose(int item);

    int ItemCount() const { return itemCount_; }
    const std::string& Prompt() const { return prompt_; }
    HMENU Menu() const { return menu_; }

protected:
    void OnLButtonDown(POINT at) override;
    // A menu choice that arrives as a command.
    bool OnCommand(int id, int code, HWND control) override;

private:
    void Build(const PopupMenuPlan& plan);

    HMENU menu_ = nullptr;
    std::string prompt_;
    KvStringList altValues_;
    int itemCount_ = 0;
};
