/*
 * Paints a two-pixel etched rule across the top of its window, dark row 0 above light row 1.
 */
#include "KvHorizRule.h"

namespace {
void Line(HDC dc, COLORREF colour, int top)
{
    // The window's own size clips the line.
    RECT r = {0, top, 1000, top + 1};
    SetBkColor(dc, colour);
    // With ETO_OPAQUE and no text, the call just fills the rectangle with the background colour,
    // so no brush is needed.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}
}  // namespace

KvHorizRule::KvHorizRule(KvInStream& in, KvWind* parent) : KvBasicWindow(in, parent) {}

KvHorizRule::KvHorizRule(const ElementLine& line, KvWind* parent) : KvBasicWindow(line, parent) {}

void KvHorizRule::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    if (dc) {
        Line(dc, RGB(85, 85, 85), 0);
        Line(dc, RGB(238, 238, 238), 1);
    }
    EndPaint(Handle(), &ps);
}
