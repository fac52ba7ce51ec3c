#pragma once
#include "Button.h"
#include "CDIB.h"

#include <string>

// An owner-drawn button that shows one picture while released and another
// while pushed: the base of the hover and toggle buttons.
class KvBitmapButton : public fw::Button {
public:
    // The pictures are the resources name + "U" and name + "D". Gives false
    // when either is missing.
    bool LoadBitmaps(const std::string& name);
    bool OnReflectedDrawItem(DRAWITEMSTRUCT* item) override;
    // Draws the face for a released or pushed button into the context.
    void DrawFace(HDC dc, const RECT& area, bool pushed);

    const CDIB& UpImage() const { return up_; }
    const CDIB& DownImage() const { return down_; }

protected:
    CDIB up_;
    CDIB down_;
};
