/*
 * Creates the fonts a script defines and keeps them for lookup by name. Define reads one
 * definition from the stream, builds a screen font through GDI and stores it with the colour and
 * weight in force at that moment, so those settings must be made before the fonts they are meant
 * for. The fonts live until the manager is destroyed.
 */
#include "KvFontMgr.h"

#include "FontScale.h"
#include "KvFont.h"
#include "KvInStream.h"
#include "Trace.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr std::size_t kWordChars = 51;

int ScreenResolution()
{
    HDC screen = GetDC(nullptr);
    int resolution = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return resolution;
}

// A point font of the face, sized in tenths of a point for the screen.
HFONT CreatePointFont(const std::string& face, int tenths, int resolution)
{
    LOGFONTA description = {};
    description.lfHeight = FontScale::HeightForTenths(tenths, resolution);
    description.lfCharSet = DEFAULT_CHARSET;
    // Cuts the face name to the 31 characters that fit; the zeroed structure supplies the
    // terminator.
    std::size_t n = std::min(face.size(), sizeof description.lfFaceName - 1);
    std::memcpy(description.lfFaceName, face.data(), n);
    return CreateFontIndirectA(&description);
}

}  // namespace

KvFontMgr::KvFontMgr() : KvList(sizeof(KvFont*)) {}

KvFontMgr::~KvFontMgr()
{
    for (int i = 0; i < GetCount(); ++i)
        delete FontAt(i);
    RemoveAll();
}

KvFontMgr& KvFontMgr::Instance()
{
    static KvFontMgr instance;
    return instance;
}

KvFont* KvFontMgr::FontAt(int index) const
{
    KvFont* font = nullptr;
    return GetAt(index, &font) ? font : nullptr;
}

KvFont* KvFontMgr::Find(const std::string& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (KvFont* font = FontAt(i); font && font->Name() == name)
            return font;
    return nullptr;
}

void KvFontMgr::SetFontColor(short red, short green, short blue)
{
    red_ = red;
    green_ = green;
    blue_ = blue;
}

KvFont* KvFontMgr::Define(KvInStream& in)
{
    fw::PhaseScope phase("fonts");
    // These four reads consume the stream in the order the words stand in the script, so they
    // cannot be rearranged.
    std::string name = in.ReadWord(kWordChars);
    std::string face = in.ReadWord(kWordChars);
    int size = in.ReadNumber();
    std::string alignment = in.ReadWord(kWordChars);

    // A face name is read as a single word, so underscores stand for its blanks: Times_New_Roman
    // becomes Times New Roman.
    std::replace(face.begin(), face.end(), '_', ' ');
    const int resolution = ScreenResolution();
    HFONT handle = CreatePointFont(face, FontScale::PointTenths(size, resolution), resolution);
    // A weight other than 0 takes a second font: the first one's description is read back, changed
    // and used for the replacement. If it cannot be read back, the first font stays in use without
    // the weight.
    if (handle && weight_ != 0) {
        LOGFONTA description;
        if (GetObjectA(handle, sizeof description, &description) == sizeof description) {
            DeleteObject(handle);
            description.lfWeight = weight_;
            handle = CreateFontIndirectA(&description);
        }
    }

    // These defaults hold only for an empty alignment word; a one-letter word sets the vertical
    // letter to 0, not to C.
    char horizontal = 'L', vertical = 'C';
    if (!alignment.empty()) {
        horizontal = alignment[0];
        vertical = alignment.size() > 1 ? alignment[1] : '\0';
    }
    auto font = std::make_unique<KvFont>(name, handle, horizontal, vertical, red_, green_, blue_);
    KvFont* raw = font.get();
    // When Add fails, the unique_ptr still owns the font, so returning frees it and its handle.
    if (Add(&raw) < 0)
        return nullptr;
    return font.release();
}
