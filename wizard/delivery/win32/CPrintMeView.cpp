#include "CPrintMeView.h"

#include "App.h"
#include "BuildSettings.h"
#include "CDibWnd.h"
#include "CPrintMeDoc.h"
#include "PrintJob.h"
#include "ResourceIds.h"
#include "Resources.h"
#include "StringTableMgr.h"

#include <vector>

namespace {

CPrintMeView* gLiveView = nullptr;

constexpr char kViewClass[] = "FormwellPrintView";
constexpr int kViewId = 0xE900;
constexpr int kBitmapWindowId = 333;
constexpr int kBitmapWidth = 582;
constexpr int kBitmapHeight = 529;
constexpr int kListingFontHeight = 16;

// The page's texts: the script's PRVW table may replace each one.
std::string PageText(int entry)
{
    switch (entry) {
    case 1:
        return GetTableString(fw::LoadResString(IDS_POSTAGE), 1, "PRVW");
    case 2:
        return GetTableString(fw::LoadResString(IDS_FOLD), 2, "PRVW");
    case 3:
        return GetTableString(fw::LoadResString(IDS_TAPE), 3, "PRVW");
    case 4:
        return GetTableString(FW_FAX_NOTICE, 4, "PRVW");
    case 5:
        return GetTableString("Receiving is automated so please do not alter this in any way.", 5, "PRVW");
    case 6:
        return GetTableString("Do not send a cover sheet or other correspondence to this number.", 6, "PRVW");
    default:
        return std::string();
    }
}

void PutText(HDC dc, int x, int y, const std::string& text)
{
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void PutRect(HDC dc, const PrintLayout::Box& box)
{
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

RECT ToRect(const PrintLayout::Box& box)
{
    RECT r = {box.left, box.top, box.right, box.bottom};
    return r;
}

// The DC's current font with another height in points, weight and
// escapement, in the device's default face.
HFONT MakePointFont(HDC dc, int points, int weight, int escapement)
{
    LOGFONTA font = {};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    // Points to logical units of the DC's mapping mode.
    POINT size[2] = {{0, 0}, {0, MulDiv(GetDeviceCaps(dc, LOGPIXELSY), points, 72)}};
    DPtoLP(dc, size, 2);
    const int height = size[1].y - size[0].y;
    font.lfHeight = -(height < 0 ? -height : height);
    font.lfWidth = 0;
    font.lfWeight = weight;
    font.lfEscapement = escapement;
    font.lfOrientation = escapement;
    font.lfFaceName[0] = '\0';
    return CreateFontIndirectA(&font);
}

// Puts an icon on paper where DrawIcon would in this mapping mode: a
// square of the icon's size in logical units standing on (x, y). Printer
// drivers do not all combine an icon's mask as a screen does (some fail
// outright), so the picture goes as one plain bitmap, white where the icon
// is clear.
void PrintIcon(HDC dc, int x, int y, HICON icon)
{
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info))
        return;
    BITMAP shape = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof shape, &shape);
    const int width = shape.bmWidth;
    const int height = info.hbmColor ? shape.bmHeight : shape.bmHeight / 2;
    if (width > 0 && height > 0 && width <= 256 && height <= 256) {
        BITMAPINFO format = {};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        std::vector<DWORD> colour(static_cast<std::size_t>(width) * height, 0);
        std::vector<DWORD> mask(static_cast<std::size_t>(width) * height, 0);
        HDC screen = GetDC(nullptr);
        if (info.hbmColor)
            GetDIBits(screen, info.hbmColor, 0, height, colour.data(), &format, DIB_RGB_COLORS);
        // A mask without colour holds the picture in its second half; the
        // first half, read here, is the mask either way.
        BITMAPINFO maskFormat = format;
        maskFormat.bmiHeader.biHeight = info.hbmColor ? height : height * 2;
        std::vector<DWORD> maskAll(static_cast<std::size_t>(width) * maskFormat.bmiHeader.biHeight, 0);
        GetDIBits(screen, info.hbmMask, 0, maskFormat.bmiHeader.biHeight, maskAll.data(), &maskFormat,
                  DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        // Bottom-up rows: the mask is the upper half of a two-part bitmap.
        const std::size_t maskStart = info.hbmColor ? 0 : static_cast<std::size_t>(width) * height;
        for (std::size_t i = 0; i < colour.size(); ++i) {
            mask[i] = maskAll[maskStart + i];
            if (!info.hbmColor)
                colour[i] = maskAll[i] & 0xFFFFFF;
            if (mask[i] & 0xFFFFFF)
                colour[i] = 0xFFFFFF;
        }
        POINT corners[2] = {{x, y + height}, {x + width, y}};
        LPtoDP(dc, corners, 2);
        const int saved = SaveDC(dc);
        SetMapMode(dc, MM_TEXT);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, 0, 0,
                      width, height, colour.data(), &format, DIB_RGB_COLORS, SRCCOPY);
        RestoreDC(dc, saved);
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
}

}  // namespace

CPrintMeView::CPrintMeView(CPrintMeDoc* document) : document_(document)
{
    gLiveView = this;
}

CPrintMeView::~CPrintMeView()
{
    if (gLiveView == this)
        gLiveView = nullptr;
    bitmapWindow_.reset();
    Destroy();
}

CPrintMeView* CPrintMeView::Live()
{
    return gLiveView;
}

void CPrintMeView::PreCreateWindow(DWORD& style)
{
    style &= ~static_cast<DWORD>(WS_VISIBLE);
}

bool CPrintMeView::Create(HWND frame)
{
    RegisterClass(kViewClass, CS_DBLCLKS, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    PreCreateWindow(style);
    RECT client = {0, 0, 0, 0};
    if (frame)
        GetClientRect(frame, &client);
    return fw::Window::Create(kViewClass, "", style, 0, 0, 0, client.right, client.bottom, frame,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)));
}

int CPrintMeView::OnCreate()
{
    bitmapWindow_ = std::make_unique<CDibWnd>();
    // The picture is optional: without it the window stays blank.
    bitmapWindow_->Picture().Load(IDB_PRINT_VIEW);
    CDibWnd::RegisterClass("FormwellDib");
    if (!bitmapWindow_->Create("FormwellDib", "BMap", WS_CHILD | WS_VISIBLE, 0, 0, 0, kBitmapWidth, kBitmapHeight,
                               Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBitmapWindowId))))
        bitmapWindow_.reset();
    return 0;
}

LRESULT CPrintMeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (fw::Window::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_COMMAND:
        // Preview has no window to show in here; it prints as well.
        if (LOWORD(wParam) == kFilePrint || LOWORD(wParam) == kFilePrintDirect ||
            LOWORD(wParam) == kFilePrintPreview) {
            OnFilePrint();
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        if (dc) {
            OnPrepareDC(dc);
            OnDraw(dc);
        }
        EndPaint(Handle(), &ps);
        return 0;
    }
    default:
        break;
    }
    return fw::Window::WindowProc(message, wParam, lParam);
}

void CPrintMeView::SetFieldList(FieldList* list)
{
    fieldList_ = list;
}

bool CPrintMeView::PrintForm(int kind)
{
    mailer_ = kind != 0;
    return OnFilePrint();
}

bool CPrintMeView::OnPreparePrinting(fw::PrintJob& job)
{
    // The dialog belongs to the window the user works in, so that window
    // waits for the answer.
    HWND owner = GetActiveWindow();
    if (!owner && fw::App::Instance() && fw::App::Instance()->MainWindow())
        owner = fw::App::Instance()->MainWindow()->Handle();
    const bool ready = job.Prepare(owner);
    cancelled_ = !ready;
    return ready;
}

void CPrintMeView::OnBeginPrinting(HDC /*dc*/)
{
    pages_ = ListRecord(fieldList_, mailer_ ? PrintLayout::kMailListing : PrintLayout::kFaxListing);
    page_ = 0;
}

void CPrintMeView::OnEndPrinting(HDC /*dc*/)
{
    pages_.clear();
    page_ = 0;
}

void CPrintMeView::OnPrepareDC(HDC /*dc*/) {}

bool CPrintMeView::OnFilePrint()
{
    fw::PrintJob job;
    if (fw::App* app = fw::App::Instance(); app && !app->Title().empty())
        job.SetCaption(app->Title());
    if (!OnPreparePrinting(job))
        return false;
    OnBeginPrinting(job.Dc());
    printing_ = true;
    const std::string name = document_ ? document_->Title() : std::string("Registration Form");
    // A failed print job has been reported to the user; it counts as not
    // sent, so the user can try again or register another way.
    const bool printed = job.Print(name, static_cast<int>(pages_.size()), [this](HDC dc, int page) {
        page_ = page;
        OnPrepareDC(dc);
        OnDraw(dc);
    });
    printing_ = false;
    OnEndPrinting(job.Dc());
    return printed;
}

void CPrintMeView::OnDraw(HDC dc)
{
    LOGFONTA logFont = {};
    GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof logFont, &logFont);
    // Lines are 0.18 inch apart. The system font is 16 units (0.16 inch)
    // high; a printer whose own default font is taller gets that height,
    // or its lines would run into each other.
    if (logFont.lfHeight == 0 || logFont.lfHeight > kListingFontHeight || logFont.lfHeight < -kListingFontHeight)
        logFont.lfHeight = kListingFontHeight;
    logFont.lfWeight = 800;
    HFONT fontA = CreateFontIndirectA(&logFont);
    HGDIOBJ previousFont = SelectObject(dc, fontA);

    // The mailer's marks belong on paper, on the sheet that is folded.
    if (bitmapWindow_ && mailer_ && printing_ && page_ == 0) {
        SetMapMode(dc, MM_TEXT);
        DrawMailer(dc);
    }
    SetMapMode(dc, MM_LOENGLISH);

    if (!mailer_) {
        const UINT align = SetTextAlign(dc, TA_CENTER);
        for (int i = 0; i < 3; ++i)
            PutText(dc, PrintLayout::kNoticeX, PrintLayout::kNoticeY[i], PageText(4 + i));
        SetTextAlign(dc, align);
    }

    if (page_ >= 0 && page_ < static_cast<int>(pages_.size())) {
        for (const TextPlacement& line : pages_[page_])
            PutText(dc, line.x, line.y, line.text);
    }

    SelectObject(dc, previousFont);
    DeleteObject(fontA);
}

void CPrintMeView::DrawMailer(HDC dc)
{
    using namespace PrintLayout;
    const std::string address = fw::LoadResString(IDS_POSTAL_ADDRESS);
    const int previousMode = SetMapMode(dc, MM_LOENGLISH);
    HGDIOBJ entryFont = GetCurrentObject(dc, OBJ_FONT);

    HFONT addressFont = MakePointFont(dc, 12, 800, 0);
    SelectObject(dc, addressFont);
    RECT addressRect = ToRect(kAddressBox);
    DrawTextA(dc, address.c_str(), static_cast<int>(address.size()), &addressRect, 0);
    SelectObject(dc, entryFont);
    DeleteObject(addressFont);

    PutRect(dc, kPostageBox);
    const std::string postage = PageText(1);
    RECT postageRect = ToRect(kPostageTextBox);
    DrawTextA(dc, postage.c_str(), static_cast<int>(postage.size()), &postageRect, DT_CENTER | DT_WORDBREAK);

    const std::string fold = PageText(2);
    for (int y : kFoldY) {
        MoveToEx(dc, kFoldMarkLeft[0], y, nullptr);
        LineTo(dc, kFoldMarkLeft[1], y);
        MoveToEx(dc, kFoldMarkRight[0], y, nullptr);
        LineTo(dc, kFoldMarkRight[1], y);
        PutText(dc, kFoldLabelX, y - kFoldLabelDrop, fold);
    }

    const std::string tape = PageText(3);
    HINSTANCE module = GetModuleHandleA(nullptr);
    HFONT tapeFont = MakePointFont(dc, 7, 600, 0);
    SelectObject(dc, tapeFont);
    if (HICON across = LoadIconA(module, MAKEINTRESOURCEA(IDI_TAPE_ACROSS))) {
        PrintIcon(dc, kTapeAcrossIconX, kTapeAcrossIconY, across);
    } else {
        PutRect(dc, kTapeAcrossBox);
        PutText(dc, kTapeAcrossTextX, kTapeAcrossTextY, tape);
    }

    // The side labels read upwards, along the sheet's edges.
    SelectObject(dc, entryFont);
    DeleteObject(tapeFont);
    tapeFont = MakePointFont(dc, 7, 600, 900);
    SelectObject(dc, tapeFont);
    HICON down = LoadIconA(module, MAKEINTRESOURCEA(IDI_TAPE_DOWN));
    if (down) {
        PrintIcon(dc, kTapeDownIconX[0], kTapeDownIconY, down);
        if (HICON again = LoadIconA(module, MAKEINTRESOURCEA(IDI_TAPE_DOWN)))
            PrintIcon(dc, kTapeDownIconX[1], kTapeDownIconY, again);
    } else {
        for (int side = 0; side < 2; ++side) {
            PutRect(dc, kTapeDownBox[side]);
            PutText(dc, kTapeDownTextX[side], kTapeDownTextY, tape);
        }
    }

    SelectObject(dc, entryFont);
    SetMapMode(dc, previousMode);
    DeleteObject(tapeFont);
}
