#pragma once
#include "KvList.h"

#include <string>

class KvFont;
class KvInStream;

// Every font the scripts defined, in definition order, owned. One for the
// process: a language reload keeps the fonts of the earlier script.
class KvFontMgr : public KvList {
public:
    KvFontMgr();
    ~KvFontMgr() override;

    static KvFontMgr& Instance();

    // Reads a FONT line (name face size alignment), creates the font with
    // the current colour and weight and appends it.
    KvFont* Define(KvInStream& in);
    // The first font of the name, or null.
    KvFont* Find(const std::string& name) const;
    KvFont* FontAt(int index) const;

    // Settings for fonts defined afterwards.
    void SetFontColor(short red, short green, short blue);
    void SetFontWeight(long weight) { weight_ = weight; }
    long FontWeight() const { return weight_; }

private:
    short red_ = 0, green_ = 0, blue_ = 0;
    long weight_ = 0;
};
