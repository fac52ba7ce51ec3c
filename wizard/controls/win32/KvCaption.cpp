/*
 * Makes a static text control from its line and draws it transparently over the page. Because the
 * control paints no background, a change of text has to go through SetText here, which also has
 * the parent repaint the area; otherwise the old letters would stay under the new ones.
 */
#include "KvCaption.h"

#include "TextRoutines.h"

KvCaption::KvCaption(KvInStream& in, KvWind* parent) : KvCaption(ReadLine(in), parent) {}

ElementLine KvCaption::ReadLine(KvInStream& in)
{
    ElementLine line;
    in.ReadTag(line.tag);
    line.rect = in.ReadRect();
    line.text = in.ReadText(1023);
    return line;
}

KvCaption::KvCaption(const ElementLine& line, KvWind* parent) : KvWind(parent)
{
    UseTag(line.tag);
    const KRect& r = line.rect;
    std::string text = line.text;
    TrimRight(text);
    UnescapeText(text);
    Create(text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 0, r.left, r.top, r.Width(), r.Height(),
           parent ? parent->Hwnd() : nullptr, 1);
    SetWindow(this);
}

void KvCaption::SetText(const char* text)
{
    KvWind::SetText(text);
    HWND h = Handle();
    HWND parentWindow = h ? GetParent(h) : nullptr;
    if (!parentWindow)
        return;
    // Drawn without a background of its own: the parent repaints what lies under it.
    RECT r;
    // The rectangle comes in screen coordinates and must be in the parent's before it can be
    // invalidated there.
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(parentWindow, &r, TRUE);
}

void KvCaption::SetAlignment(char horizontal, char)
{
    HWND h = Handle();
    if (!h)
        return;
    LONG style = GetWindowLongA(h, GWL_STYLE);
    // Letters other than C and R leave the style as it is.
    if (horizontal == 'C')
        style |= SS_CENTER;
    else if (horizontal == 'R')
        style |= SS_RIGHT;
    SetWindowLongA(h, GWL_STYLE, style);
    InvalidateRect(h, nullptr, TRUE);
}

HBRUSH KvCaption::OnReflectedCtlColor(HDC dc, UINT)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(textRed_, textGreen_, textBlue_));
    // The null brush leaves the parent's picture in place, and the transparent mode keeps the
    // letters from filling their own cells.
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
