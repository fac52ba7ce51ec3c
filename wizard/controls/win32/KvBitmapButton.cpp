#include "KvBitmapButton.h"

bool KvBitmapButton::LoadBitmaps(const std::string& name)
{
    bool up = up_.Load((name + "U").c_str());
    bool down = down_.Load((name + "D").c_str());
    return up && down;
}

bool KvBitmapButton::OnReflectedDrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || item->CtlType != ODT_BUTTON)
        return false;
    DrawFace(item->hDC, item->rcItem, (item->itemState & ODS_SELECTED) != 0);
    return true;
}

void KvBitmapButton::DrawFace(HDC dc, const RECT& area, bool pushed)
{
    // A missing picture is stood in for by the other one; with neither the
    // button is drawn plainly with its text, so it can still be seen and used.
    CDIB* picture = pushed ? &down_ : &up_;
    if (!picture->HasBitmap())
        picture = pushed ? &up_ : &down_;
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    if (picture->HasBitmap()) {
        SIZE size = picture->GetSize();
        int saved = SaveDC(dc);
        SetViewportOrgEx(dc, area.left, area.top, nullptr);
        picture->Draw(dc, size.cx, size.cy);
        RestoreDC(dc, saved);
        return;
    }
    RECT face = area;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    char text[256] = "";
    if (Handle())
        GetWindowTextA(Handle(), text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    if (pushed)
        OffsetRect(&face, 1, 1);
    DrawTextA(dc, text, -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
