// Pictures from the program's resources, drawn on real device contexts.
#include "CDIB.h"
#include "CDibWnd.h"
#include "ChoiceTestSupport.h"
#include "KvBasicWindow.h"
#include "KvDibWind.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {


// The banner: blue, a white block at (8..40, 8..20), a yellow stripe from row 28 down.
const COLORREF kBlue = RGB(0x1E, 0x4F, 0x9C);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
const COLORREF kYellow = RGB(0xF2, 0xC2, 0x30);

// Counts what reaches the palette operation.
class CountingDibWnd : public CDibWnd {
public:
    std::vector<bool> realized;   // the background flag of each call
    // Notes the flag, then passes the call on, so the real palette work still takes place.
    int RealizePalette(bool background) override
    {
        realized.push_back(background);
        return CDibWnd::RealizePalette(background);
    }
};

}  // namespace

TEST(CDIB, LoadsResourceBitmapsAndReadsTheirLayout)
{
    // The last number is the size of the colour table in bytes: 256 colours of 4 bytes each, or
    // none for a bitmap without a palette.
    struct Case {
        const char* name;
        int width, height, colors;
        std::size_t tableBytes;
    } cases[] = {
        {"TBAN", 160, 40, 0, 0},
        {"TPAL", 40, 20, 256, 256 * 4},
        {"TV5P", 40, 20, 256, 256 * 4},   // the longer header still has its colour table
        {"HOVU", 60, 24, 0, 0},
    };
    for (const Case& c : cases) {
        CDIB dib;
        ASSERT_TRUE(dib.Load(c.name)) << c.name;
        EXPECT_TRUE(dib.UsesDrawDib()) << c.name;
        SIZE size = dib.GetSize();
        EXPECT_EQ(c.width, size.cx) << c.name;
        EXPECT_EQ(c.height, size.cy) << c.name;
        EXPECT_EQ(c.colors, dib.NumColors()) << c.name;
        const auto* header = reinterpret_cast<const unsigned char*>(dib.Info());
        // The header gives its own length in its first four bytes. Adding that and the table must
        // lead to the pixels, which holds for headers of different lengths, where a fixed 40 would
        // not.
        std::uint32_t headerSize;
        std::memcpy(&headerSize, header, 4);
        EXPECT_EQ(header + headerSize + c.tableBytes, dib.GetBits()) << c.name;
    }
    CDIB byNumber;
    // Resources can also be named by number.
    EXPECT_TRUE(byNumber.Load(101));
    EXPECT_EQ(48, byNumber.GetSize().cx);

    CDIB missing;
    EXPECT_FALSE(missing.Load("NOSUCH"));
    EXPECT_FALSE(missing.HasBitmap());
    EXPECT_EQ(0, missing.GetSize().cx);
    EXPECT_EQ(nullptr, missing.GetBits());
    // A new canvas is black, so a pixel that is still black shows that the failed load drew
    // nothing.
    Canvas surface(10, 10);
    missing.Draw(surface.Dc(), 10, 10);   // nothing to draw
    EXPECT_EQ(RGB(0, 0, 0), surface.At(5, 5));
}

TEST(CDIB, GdiPathBuildsThePaletteFromTheColourTable)
{
    CDIB paletted;
    ASSERT_TRUE(paletted.Load("TPAL", CDIB::DrawPath::Gdi));
    EXPECT_FALSE(paletted.UsesDrawDib());
    ASSERT_NE(nullptr, paletted.Palette());
    PALETTEENTRY entries[256];
    ASSERT_EQ(256u, GetPaletteEntries(paletted.Palette(), 0, 256, entries));
    // The colour table follows the 40-byte header. Its entries are stored as blue, green, red and
    // a spare byte, while a palette entry starts with red. Entry 63 therefore has its blue at byte
    // 252 and its red at byte 254.
    const auto* table = reinterpret_cast<const unsigned char*>(paletted.Info()) + 40;
    for (int i : {0, 1, 63, 255}) {
        EXPECT_EQ(table[i * 4 + 2], entries[i].peRed) << i;
        EXPECT_EQ(table[i * 4 + 1], entries[i].peGreen) << i;
        EXPECT_EQ(table[i * 4 + 0], entries[i].peBlue) << i;
        EXPECT_EQ(0, entries[i].peFlags) << i;
    }
    // A 24-bit bitmap has no colour table, so no palette.
    CDIB deep;
    ASSERT_TRUE(deep.Load("TBAN", CDIB::DrawPath::Gdi));
    EXPECT_EQ(nullptr, deep.Palette());
    // Without a palette the call gives 0, even with no device context.
    EXPECT_EQ(0, deep.RealizePalette(nullptr, false));
}

TEST(CDIB, BothPathsDrawThePicture)
{
    for (CDIB::DrawPath path : {CDIB::DrawPath::DrawDib, CDIB::DrawPath::Gdi}) {
        CDIB dib;
        ASSERT_TRUE(dib.Load("TBAN", path));
        Canvas surface(160, 40);
        dib.Draw(surface.Dc(), 160, 40);
        // One point for each colour: the corner is blue, (20, 12) lies in the white block, and row
        // 35 is below the start of the stripe at 28.
        EXPECT_EQ(kBlue, surface.At(2, 2));
        EXPECT_EQ(kWhite, surface.At(20, 12));
        EXPECT_EQ(kYellow, surface.At(100, 35));

        // Stretched to twice the size.
        Canvas big(320, 80);
        RECT to = {0, 0, 320, 80}, from = {0, 0, 160, 40};
        EXPECT_NE(0, dib.PaintDIB(big.Dc(), to, from, dib.Palette()));
        // At twice the size, (40, 24) shows the picture's (20, 12), and (200, 70) shows its (100,
        // 35).
        EXPECT_EQ(kWhite, big.At(40, 24));
        EXPECT_EQ(kYellow, big.At(200, 70));
    }
    // Part of the picture, counted from its top: the yellow stripe alone.
    CDIB dib;
    ASSERT_TRUE(dib.Load("TBAN", CDIB::DrawPath::Gdi));
    for (int scale : {1, 2}) {
        Canvas surface(160 * scale, 12 * scale);
        // Rows 28 to 40 are all stripe. If 28 were counted from the bottom, rows 0 to 12 would be
        // drawn, and column 5 is blue there. Scale 1 copies the rows as they are and scale 2
        // stretches them.
        RECT to = {0, 0, 160 * scale, 12 * scale}, from = {0, 28, 160, 40};
        dib.PaintDIB(surface.Dc(), to, from, nullptr);
        EXPECT_EQ(kYellow, surface.At(5, 1)) << scale;
        EXPECT_EQ(kYellow, surface.At(5, 12 * scale - 2)) << scale;
    }
}

TEST(KvDibWind, PictureSizedToItsBitmap)
{
    ScriptedHost s;
    // The caption leaves a known previous rectangle, 300 to 310 across, to compare with after the
    // pictures are made.
    s.Run(">CAPTION -CAP 300 300 10 10 placed\n"
          ">GRAPHIC -RWH 16 19 0 TBAN\n"
          ">GRAPHIC -CMI  58  50 1 TPAL\n"
          ">GRAPHIC -GON 70 80 0 NOSUCH\n");
    KRect previous = s.interpreter.PreviousRect();
    EXPECT_EQ(300, previous.left);   // pictures neither use nor move the previous rectangle
    EXPECT_EQ(310, previous.right);

    auto* banner = s.Find<KvDibWind>("-RWH");
    auto* notice = s.Find<KvDibWind>("-CMI");
    auto* gone = s.Find<KvDibWind>("-GON");
    // The element for the absent bitmap must be made too, so all three pointers are needed below.
    ASSERT_TRUE(banner && notice && gone);
    HWND h = banner->Hwnd();
    RECT r = RectInParent(h);
    EXPECT_EQ(16, r.left);
    EXPECT_EQ(19, r.top);
    EXPECT_EQ(160, r.right - r.left);
    EXPECT_EQ(40, r.bottom - r.top);
    // A disabled child takes no mouse input, so clicks on the picture go to its parent.
    EXPECT_TRUE(HasStyle(h, WS_CHILD | WS_VISIBLE | WS_DISABLED));
    EXPECT_EQ(KvDibWind::kControlId, GetDlgCtrlID(h));
    char text[16];
    GetWindowTextA(h, text, sizeof text);
    EXPECT_STREQ("BMap", text);
    char cls[32];
    GetClassNameA(h, cls, sizeof cls);
    EXPECT_STREQ(KvBasicWindow::kClassName, cls);

    EXPECT_EQ(0u, banner->GetFlags());
    EXPECT_FALSE(banner->Picture().Background());
    EXPECT_EQ(1u, notice->GetFlags());
    EXPECT_TRUE(notice->Picture().Background());   // option 1: a background palette

    // A bitmap the program lacks: an empty window of no size where it would be.
    EXPECT_FALSE(gone->Loaded());
    RECT g = RectInParent(gone->Hwnd());
    EXPECT_EQ(70, g.left);
    EXPECT_EQ(80, g.top);
    EXPECT_EQ(g.left, g.right);
    UpdateWindow(gone->Hwnd());

    // The element reaches its window.
    banner->Show(false);
    EXPECT_FALSE(HasStyle(h, WS_VISIBLE));
}

TEST(CDibWnd, PaletteMessagesAndTheFrameSize)
{
    // A bordered frame without a caption, so no least size of the system's applies.
    KvBasicWindow::RegisterWindowClass();
    fw::Window frame;
    ASSERT_TRUE(frame.Create(KvBasicWindow::kClassName, "", WS_POPUP | WS_BORDER, 0, 0, 0, 200, 200, nullptr,
                             nullptr));
    // Declared after the frame, so the child is destroyed before the window that holds it.
    CountingDibWnd wnd;
    ASSERT_TRUE(wnd.Create(KvBasicWindow::kClassName, "", WS_CHILD | WS_VISIBLE, 0, 5, 5, 10, 10, frame.Handle(),
                           nullptr));
    ASSERT_TRUE(wnd.Picture().Load("TPAL"));
    HWND h = wnd.Handle();

    // A window that answered its own palette change would realize again and set off another change
    // without end.
    SendMessageA(h, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(h), 0);   // its own change
    EXPECT_TRUE(wnd.realized.empty());
    SendMessageA(h, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(frame.Handle()), 0);
    SendMessageA(h, WM_QUERYNEWPALETTE, 0, 0);
    SendMessageA(h, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    SendMessageA(h, WM_ACTIVATE, WA_ACTIVE, 0);
    // Four messages lead to three realizations, the first in the background and the other two in
    // the foreground.
    EXPECT_EQ((std::vector<bool>{true, false, false}), wnd.realized);
    EXPECT_EQ(0, wnd.OnPaletteQuery(0));
    EXPECT_EQ(3u, wnd.realized.size());

    wnd.SizeParentFrame();
    RECT client;
    GetClientRect(frame.Handle(), &client);
    // The child was made 10 by 10 and the frame 200 by 200, so 40 by 20 can come only from the
    // picture. It is the client area that fits, with the border added outside it.
    EXPECT_EQ(40, client.right);
    EXPECT_EQ(20, client.bottom);
}
