#pragma once
// Where the printed fax form and self-mailer put their texts, worked out
// without a device. Coordinates are in hundredths of an inch from the top
// left of the printable area, y negative below it (MM_LOENGLISH).
#include <string>
#include <vector>

class FieldList;

// Cuts one line of at most width characters off text in place: at the last
// blank within width characters (the blank is dropped), or, when there is
// none and more text follows, hard after width characters, that character
// being handed back in cut. Returns where the rest begins; null when text
// was the last line (or null itself).
char* BreakLine(char* text, int width, char* cut);

struct TextPlacement {
    int x;
    int y;
    std::string text;
};
using PrintedPage = std::vector<TextPlacement>;

// Where a page's record listing starts and how many lines its columns hold.
struct ListingArea {
    int top;
    int lastSlot;  // a column holds lastSlot + 1 lines
};

namespace PrintLayout {
constexpr int kLineStep = 18;
constexpr int kColumnStep = 250;
constexpr int kFirstColumnX = 50;
constexpr int kFirstWrapWidth = 48;
constexpr int kWrapStep = 16;
constexpr int kColumns = 3;
// A column's last line lies at y = -964 on both forms.
constexpr ListingArea kFaxListing = {-100, 48};
constexpr ListingArea kMailListing = {-370, 33};
// A record that does not fit into a page's three columns goes on over
// further pages laid out like the fax form's listing, so nothing of it is
// lost on paper.
constexpr ListingArea kFollowingPages = kFaxListing;

// The fax form's notice lines, centred on x.
constexpr int kNoticeX = 420;
constexpr int kNoticeY[3] = {-30, -48, -66};

// The self-mailer, for an 11-inch sheet folded in three.
struct Box {
    int left, top, right, bottom;
};
constexpr Box kAddressBox = {300, -160, 700, -310};
constexpr Box kPostageBox = {650, -20, 725, -120};
constexpr Box kPostageTextBox = {652, -40, 723, -119};
constexpr int kFoldY[2] = {-366, -732};
constexpr int kFoldMarkLeft[2] = {0, 50};
constexpr int kFoldMarkRight[2] = {850, 700};
constexpr int kFoldLabelX = 700;
constexpr int kFoldLabelDrop = 5;
constexpr int kTapeAcrossIconX = 409, kTapeAcrossIconY = -48;
constexpr Box kTapeAcrossBox = {375, -20, 475, -44};
constexpr int kTapeAcrossTextX = 401, kTapeAcrossTextY = -26;
constexpr int kTapeDownIconX[2] = {20, 766};
constexpr int kTapeDownIconY = -183;
constexpr Box kTapeDownBox[2] = {{20, -158, 44, -233}, {786, -158, 810, -233}};
constexpr int kTapeDownTextX[2] = {42, 808};
constexpr int kTapeDownTextY = -183;
}  // namespace PrintLayout

// Whether a field under this tag is left off the page: tags that begin
// with '_', ';' or a lower-case letter are the program's own.
bool IsUnprintedTag(const char* tag);

// The record's lines, tag by tag in list order, page by page: the first
// page lists in first, any further page in PrintLayout::kFollowingPages.
// A null list gives one page without lines.
std::vector<PrintedPage> ListRecord(const FieldList* list, ListingArea first);
