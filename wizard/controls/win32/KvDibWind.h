#pragma once
#include "CDibWnd.h"
#include "KvWind.h"

// A picture on a page (GRAPHIC), sized to its bitmap. It takes no input.
class KvDibWind : public CDibWnd, public KvWind {
public:
    static constexpr int kControlId = 333;

    // Reads tag, x, y, option and the bitmap name. A bitmap the program
    // does not have leaves an empty window of no size at x, y.
    KvDibWind(KvInStream& in, KvWind* parent);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvDibWind(const ElementLine& line, KvWind* parent);

    bool Loaded() const { return picture_.HasBitmap(); }
};
