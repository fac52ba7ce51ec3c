#pragma once
#include "KvBasicGroup.h"

// An exclusive choice (GROUP): checking one member clears the one chosen
// before; the group's value is the chosen member's.
class KvGroupWindow : public KvBasicGroup {
public:
    KvGroupWindow(KvInStream& in, KvWind* parent);
    KvGroupWindow(const ElementLine& line, KvWind* parent);

    // Selects the member whose text is the value.
    void SetValue(const char* text) override;
    char* GetValue(char* buffer, int size) override;
    char* GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize) override;
    long OnEvent(KvWind* source, int code, long argument) override;
    void EndGroup() override;

    KvWind* Selected() const { return selected_; }

protected:
    bool OnGroupFocus() override;

    KvWind* selected_ = nullptr;
};

// Whether event 1001 says its member is now on. A click passes the address
// of the member's state rather than the state, and that address is never
// 0; the state it points at is what counts.
bool MemberTurnedOn(KvWind* source, long argument);
