#pragma once
#include "KvWind.h"
#include "Static.h"

// Static text in the script's font and colour (CAPTION).
class KvCaption : public fw::Static, public KvWind {
public:
    KvCaption(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvCaption(const ElementLine& line, KvWind* parent);
    // The text lies on the page's background, so the old text goes with it.
    void SetText(const char* text) override;
    void SetAlignment(char horizontal, char vertical) override;
    HBRUSH OnReflectedCtlColor(HDC dc, UINT message) override;
};
