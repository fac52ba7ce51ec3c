// Script fonts: size, face, weight, colour and alignment, and the font
// registry that outlives a language reload.
#include "ConstraintList.h"
#include "FontScale.h"
#include "KvFont.h"
#include "KvFontMgr.h"
#include "KvRegPage.h"
#include "TextEntryTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Font names are unique in this file: the registry is one for the process.
namespace {

// Gives the values the font was asked for, not those of the face Windows picked; RealizedWeight
// gives the latter.
LOGFONTA Description(HFONT font)
{
    LOGFONTA lf = {};
    GetObjectA(font, sizeof lf, &lf);
    return lf;
}

int ScreenResolution()
{
    // A null window means the whole screen; the context has to be released again with the same
    // null.
    HDC screen = GetDC(nullptr);
    int r = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return r;
}

// Null means that the window was given no font and draws with the system font.
HFONT FontOf(HWND h)
{
    return reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0));
}

KvFont* Font(const char* name)
{
    return KvFontMgr::Instance().Find(name);
}

// The text colour a caption asks its page for when it is drawn.
COLORREF CaptionColour(HWND caption)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // An unlikely colour is set first, so a page that sets no colour cannot be taken for one that
    // sets black.
    SetTextColor(dc, RGB(1, 2, 3));
    // This is the message a static control sends its parent before it draws. The page answers by
    // setting the text colour in the context, where it can be read back without painting.
    SendMessageA(GetParent(caption), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(caption));
    COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
}

// The weight the font really has once it is selected.
LONG RealizedWeight(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ was = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    // The old font goes back first, because a font must not stay selected in a context when it is
    // deleted.
    SelectObject(dc, was);
    DeleteDC(dc);
    return tm.tmWeight;
}

}  // namespace

TEST(KvFont, SizeFaceAndTheElementsThatTakeIt)
{
    Wizard z(std::string(kHead) +
             ">FONT FSZ8 MS_Sans_Serif 8 L\n"
             ">CAPTION -CP1 10 10 100 20 Eight\n"
             ">EDIT FNAM 10 40 100 20 _\n"
             ">FONT FT10 Times_New_Roman 10 R\n"
             ">MASKEDIT DOBM 10 70 100 20 _\n");
    KvFont* eight = Font("FSZ8");
    ASSERT_NE(nullptr, eight);
    LOGFONTA lf = Description(eight->Handle());
    EXPECT_STREQ("MS Sans Serif", lf.lfFaceName);
    const int resolution = ScreenResolution();
    EXPECT_EQ(FontScale::HeightForTenths(FontScale::PointTenths(8, resolution), resolution), lf.lfHeight);
    EXPECT_EQ(-10, lf.lfHeight);   // four thirds of 8 pixels, in whole pixels, at any resolution
    EXPECT_EQ(0, lf.lfWeight);
    EXPECT_STREQ("Times New Roman", Description(Font("FT10")->Handle()).lfFaceName);
    EXPECT_EQ(-13, Description(Font("FT10")->Handle()).lfHeight);

    EXPECT_EQ(eight->Handle(), FontOf(z.Hwnd("-CP1")));
    EXPECT_EQ(eight->Handle(), FontOf(z.Hwnd("FNAM")));
    EXPECT_EQ(Font("FT10")->Handle(), FontOf(z.Hwnd("DOBM")));
    EXPECT_EQ(Font("FT10"), z.interpreter.CurrentFont());
}

// Size 14 would give a height of about -19, so -13 proves that the second FDUP line changed
// nothing. USEFONT with an unknown name does not keep the previous font but clears it, and the
// elements after it get none.
TEST(KvFont, TheFirstFontOfANameWinsAndAnUnknownNameGivesNone)
{
    Wizard z(std::string(kHead) +
             ">FONT FDUP Arial 10 L\n"
             ">FONT FDUP Arial 14 L\n"
             ">USEFONT FDUP\n"
             ">CAPTION -CP1 10 10 100 20 Ten\n"
             ">USEFONT NOSUCHFONT\n"
             ">CAPTION -CP2 10 40 100 20 Page font\n"
             ">EDIT FNAM 10 70 100 20 _\n");
    KvFont* first = Font("FDUP");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(-13, Description(first->Handle()).lfHeight);
    EXPECT_EQ(first->Handle(), FontOf(z.Hwnd("-CP1")));
    EXPECT_EQ(nullptr, z.interpreter.CurrentFont());
    EXPECT_EQ(nullptr, FontOf(z.Hwnd("-CP2")));
    EXPECT_EQ(nullptr, FontOf(z.Hwnd("FNAM")));   // the system font
}

// The first letter of the word gives the horizontal and the second the vertical alignment, taken
// as it stands: "Left" gives 'e', and a single 'C' leaves the vertical one at zero. Without a word
// the font gets 'L' and 'C'.
TEST(KvFont, AlignmentLetters)
{
    struct Case {
        const char* line;
        const char* name;
        char horizontal, vertical;
    } cases[] = {
        {">FONT FAL1 Arial 8 C\n", "FAL1", 'C', '\0'},
        {">FONT FAL2 Arial 8 RT\n", "FAL2", 'R', 'T'},
        {">FONT FAL3 Arial 8 Left\n", "FAL3", 'L', 'e'},
        {">FONT FAL4 Arial 8", "FAL4", 'L', 'C'},   // no word before the end of the script
    };
    for (const Case& c : cases) {
        Wizard z(std::string(kHead) + c.line);
        KvFont* font = Font(c.name);
        ASSERT_NE(nullptr, font) << c.line;
        EXPECT_EQ(c.horizontal, font->Horizontal()) << c.line;
        EXPECT_EQ(c.vertical, font->Vertical()) << c.line;
    }
}

// Colour and weight are fixed in a font when it is defined. FBLD therefore gets 700 from a line
// two definitions back, and USEFONT FRED brings red back although the current colour is black by
// then.
TEST(KvFont, ColourAndWeightHoldForTheFontsDefinedAfterThem)
{
    Wizard z(std::string(kHead) +
             ">SETFONTCOLOR 255 0 0\n"
             ">FONT FRED MS_Sans_Serif 8 L\n"
             ">CAPTION -RED 10 10 100 20 Red\n"
             ">SETFONTCOLOR 120 0 120 rest of the line\n"
             ">SETFONTWEIGHT 700\n"
             ">FONT FPUR MS_Sans_Serif 8 L\n"
             ">CAPTION -PUR 10 40 100 20 Purple\n"
             ">FONT FBLD Arial 10 L\n"
             ">SETFONTCOLOR 0 0 0\n"
             ">SETFONTWEIGHT 0\n"
             ">FONT FBLK MS_Sans_Serif 8 L\n"
             ">CAPTION -BLK 10 70 100 20 Black\n"
             ">USEFONT FRED\n"
             ">CAPTION -RD2 10 100 100 20 Red again\n");
    EXPECT_EQ(RGB(255, 0, 0), CaptionColour(z.Hwnd("-RED")));
    EXPECT_EQ(RGB(120, 0, 120), CaptionColour(z.Hwnd("-PUR")));
    // Black is set explicitly; an untouched context would still give the marker colour of the
    // helper.
    EXPECT_EQ(RGB(0, 0, 0), CaptionColour(z.Hwnd("-BLK")));
    EXPECT_EQ(RGB(255, 0, 0), CaptionColour(z.Hwnd("-RD2")));

    EXPECT_EQ(0, Description(Font("FRED")->Handle()).lfWeight);
    EXPECT_EQ(700, Description(Font("FPUR")->Handle()).lfWeight);
    EXPECT_EQ(700, Description(Font("FBLD")->Handle()).lfWeight);
    EXPECT_GE(RealizedWeight(Font("FBLD")->Handle()), 700);
    // A weight of 0 leaves the choice to Windows, so only the realized weight can show that the
    // font is not bold.
    EXPECT_LT(RealizedWeight(Font("FBLK")->Handle()), 700);
    EXPECT_EQ(0, Description(Font("FBLK")->Handle()).lfWeight);
    // The weight belongs to the registry and not to the wizard, so it would otherwise carry over
    // into later tests.
    EXPECT_EQ(0, KvFontMgr::Instance().FontWeight());
}

// The number needs 33 bits and does not fit its field. Reading stops there, so the FONT line after
// it is never run and FCUT is not registered.
TEST(KvFont, AWeightBeyondItsFieldEndsTheScript)
{
    Wizard z(std::string(kHead) + ">SETFONTWEIGHT 0x1FFFFFFFF\n>FONT FCUT Arial 8 L\n");
    EXPECT_EQ(nullptr, Font("FCUT"));
    // The registry lives on after this test, so the weight is put back whatever the failed line
    // left in it.
    KvFontMgr::Instance().SetFontWeight(0);
}

TEST(KvFont, FontsOutliveALanguageReload)
{
    Wizard z(std::string(kHead) + ">FONT FRLD Arial 12 C\n>CONSTRAINT RELD 1 0 0\n>EDIT FNAM 10 10 100 20 _\n");
    KvFont* font = Font("FRLD");
    ASSERT_NE(nullptr, font);
    ASSERT_NE(nullptr, ConstraintList::Instance().FindConstraint("RELD"));
    z.w().SetLanguage("XT");
    ASSERT_EQ("Reloaded", z.w().Page(0)->Text());
    EXPECT_EQ(nullptr, z.interpreter.CurrentFont());
    EXPECT_EQ(nullptr, ConstraintList::Instance().FindConstraint("RELD"));   // rules do not survive it
    EXPECT_EQ(font, Font("FRLD"));
    z.Run(">USEFONT FRLD\n");
    EXPECT_EQ(font, z.interpreter.CurrentFont());
}
