/*
 * Lays out a record as positioned text lines, column by column and page by page. ListRecord walks
 * the fields, skips unprinted tags, and feeds each value through BreakLine; ListingPen gives every
 * resulting piece a position and opens new columns and pages. BreakLine edits the buffer in place,
 * so its caller must put back a character it overwrote before going on.
 */
#include "PrintLayout.h"

#include "FieldList.h"

#include <cstring>

// Ends the first line in place and returns the rest, or null when all of it fits. With width 10,
// "Hello big world" becomes "Hello big" and "world". Without a blank, "abcdef" at width 4 becomes
// "abcd", cut holds 'e' and the result points at "f"; the caller steps back one and restores 'e'
// to get "ef".
char* BreakLine(char* text, int width, char* cut)
{
    *cut = 0;
    if (!text)
        return nullptr;
    if (width < 0)
        width = 0;
    int scanned = 0;
    char* lastBlank = nullptr;
    while (scanned < width && text[scanned] != '\0') {
        if (text[scanned] == ' ')
            lastBlank = text + scanned;
        ++scanned;
    }
    const bool more = text[scanned] != '\0';
    if (!more)
        return nullptr;
    if (lastBlank) {
        *lastBlank = '\0';
        return lastBlank + 1;
    }
    *cut = text[width];
    text[width] = '\0';
    return text + width + 1;
}

bool IsUnprintedTag(const char* tag)
{
    const char first = tag[0];
    return first == '_' || first == ';' || (first >= 'a' && first <= 'z');
}

namespace {

// The pen of the listing: which column, slot and page the next line takes.
class ListingPen {
public:
    ListingPen(std::vector<PrintedPage>& pages, ListingArea first) : pages_(pages) { StartPage(first); }

    int WrapWidth() const { return width_; }

    void Put(const std::string& line, int span)
    {
        // A long text of an earlier column may run into this line's slot.
        while (index_ < kSlots - 1 && slots_[index_] >= column_) {
            // A slot's count tells how many columns its text covers. Span 3 in column 1 stores 3,
            // so columns 2 and 3 skip that slot and column 4 may use it.
            ++index_;
            y_ -= PrintLayout::kLineStep;
        }
        const int counter = slots_[index_] + span;
        // Capped because the counter is one byte; a wrapped value would make a covered slot look
        // free.
        slots_[index_] = static_cast<unsigned char>(counter > 255 ? 255 : counter);
        pages_.back().push_back({x_, y_, line});
        y_ -= PrintLayout::kLineStep;
        ++index_;
        if (index_ > area_.lastSlot)
            NextColumn();
    }

private:
    static constexpr int kSlots = 256;

    void StartPage(ListingArea area)
    {
        pages_.emplace_back();
        area_ = area;
        column_ = 1;
        x_ = PrintLayout::kFirstColumnX;
        width_ = PrintLayout::kFirstWrapWidth;
        index_ = 0;
        y_ = area.top;
        // Counts are cleared per page only. NextColumn keeps them, since they carry the reach of
        // earlier columns.
        std::memset(slots_, 0, sizeof slots_);
    }

    void NextColumn()
    {
        if (column_ == PrintLayout::kColumns) {
            StartPage(PrintLayout::kFollowingPages);
            return;
        }
        ++column_;
        x_ += PrintLayout::kColumnStep;
        // Later columns have less paper to their right, so the wrap width shrinks with each step.
        width_ -= PrintLayout::kWrapStep;
        index_ = 0;
        y_ = area_.top;
    }

    std::vector<PrintedPage>& pages_;
    ListingArea area_{};
    int column_ = 1;
    int x_ = 0;
    int width_ = 0;
    int index_ = 0;
    int y_ = 0;
    unsigned char slots_[kSlots];
};

}  // namespace

std::vector<PrintedPage> ListRecord(const FieldList* list, ListingArea first)
{
    std::vector<PrintedPage> pages;
    ListingPen pen(pages, first);
    // The pen has already opened the first page, so a null list gives one empty page.
    if (!list)
        return pages;
    for (int i = 0; i < list->Count(); ++i) {
        const Field& field = list->At(i);
        const char* tag = field.Tag();
        if (IsUnprintedTag(tag))
            continue;
        // Estimates the columns covered, one for each started 16 characters: length 40 gives 40 /
        // 16 + 1 = 3.
        const int span = static_cast<int>(field.Length()) / 16 + 1;
        char buffer[256];
        field.GetValue(buffer);
        // A tag shorter than four characters stands right-aligned in four.
        const std::size_t tagLength = strnlen(tag, 4);
        const std::string tagText = std::string(4 - tagLength, ' ') + std::string(tag, tagLength);

        // The first piece is printed even when empty: every field gives a line.
        char cut = 0;
        char* piece = buffer;
        char* rest = BreakLine(piece, pen.WrapWidth(), &cut);
        bool firstPiece = true;
        for (;;) {
            pen.Put(firstPiece ? "<" + tagText + ">  " + piece : std::string("        ") + piece, span);
            if (!rest)
                break;
            if (cut) {
                // The overwritten character sits just before rest. It must return even when rest
                // is empty, as it is then the whole last piece.
                --rest;
                *rest = cut;
            }
            piece = rest;
            rest = BreakLine(piece, pen.WrapWidth(), &cut);
            firstPiece = false;
        }
    }
    // A record that filled its last column exactly starts no further page.
    if (pages.size() > 1 && pages.back().empty())
        pages.pop_back();
    return pages;
}
