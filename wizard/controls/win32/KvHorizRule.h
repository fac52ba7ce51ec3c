#pragma once
#include "KvBasicWindow.h"

// An etched horizontal line: a dark grey line over a light one (HORIZRULE).
class KvHorizRule : public KvBasicWindow {
public:
    KvHorizRule(KvInStream& in, KvWind* parent);
    KvHorizRule(const ElementLine& line, KvWind* parent);

protected:
    void OnPaint() override;
};
