/*
 * Parses a mask string into per-position rules and applies them to typed text. The constructor
 * fills the positions that Matches consults, and CheckText and Accept are built on Matches. Type
 * and Delete first ask Usable, then return their result in an Edit, so the filter keeps no state
 * of the field between keystrokes. Both use Reset to put template characters back.
 */
#include "KeyFilter.h"

#include <algorithm>

namespace {

// The default locale's classes, spelled out so bytes above 127 of the
// Windows code page are neither letters nor digits.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// s[from, to) with both ends held inside s.
std::string Slice(const std::string& s, int from, int to)
{
    const int size = static_cast<int>(s.size());
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    return s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

}  // namespace

// Each mask item takes one position, however many characters spell it: {ABC}0 gives a set position
// and a digit position. A character without a meaning of its own becomes an 'X' position, which
// refuses every key.
KeyFilter::KeyFilter(const std::string& mask, const std::string& blank) : blank_(blank)
{
    std::size_t i = 0;
    while (i < mask.size() && positionCount_ < kMaxPositions) {
        MaskPosition& p = positions_[positionCount_++];
        char c = mask[i++];
        switch (c) {
        case '0':
            p.kind = 'N';
            break;
        case 'A':
            p.kind = 'A';
            break;
        case '&':
            p.kind = '&';
            break;
        case '-':
            p.kind = 'D';
            break;
        case '{': {
            // An unclosed set takes the rest of the mask.
            std::size_t close = mask.find('}', i);
            std::size_t end = close == std::string::npos ? mask.size() : close;
            p.kind = 'S';
            p.set = mask.substr(i, end - i);
            i = close == std::string::npos ? mask.size() : close + 1;
            break;
        }
        default:
            p.kind = 'X';
            break;
        }
    }
}

bool KeyFilter::Matches(int position, char c) const
{
    if (position < 0 || position >= positionCount_)
        return false;
    const MaskPosition& p = positions_[position];
    switch (p.kind) {
    case 'N':
        return IsDigit(c);
    case 'A':
        return IsLetter(c);
    case '&':
        return IsLetter(c) || IsDigit(c);
    case 'D':
        return c == '-';
    case 'S':
        return c != '\0' && p.set.find(c) != std::string::npos;
    default:
        return false;
    }
}

bool KeyFilter::CheckText(const std::string& text) const
{
    // Stops at the shorter of the two, so an empty text passes and callers needing a value must
    // test for that themselves.
    const int n = std::min(positionCount_, static_cast<int>(text.size()));
    for (int i = 0; i < n; ++i)
        if (!Matches(i, text[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

bool KeyFilter::Accept(std::string& text, int index, int limit, int& caret) const
{
    const int i = std::max(index, 0);
    if (i >= static_cast<int>(text.size()))
        return false;
    const char c = text[static_cast<std::size_t>(i)];
    // With mask 000-0000 and a 4 typed at index 3, the dash is restored there, the 4 goes to index
    // 4 and the caret moves to 5. Matches runs first because its range check on i + 1 also proves
    // that i is a valid index.
    if (Matches(i + 1, c) && positions_[i].kind == 'D') {
        text = Slice(text, 0, i) + '-' + c + Slice(text, i + 2, static_cast<int>(text.size()));
        caret = std::min(caret + 2, limit - 1);
        return true;
    }
    if (Matches(i, c)) {
        caret = std::min(caret + 1, limit - 1);
        return true;
    }
    return false;
}

bool KeyFilter::Usable() const
{
    return positionCount_ > 0 && static_cast<int>(blank_.size()) >= positionCount_;
}

std::string KeyFilter::Reset(const std::string& text, int start, int end) const
{
    // Template characters return to their own indexes: 12345 with blank _____ and range 1 to 3
    // becomes 1__45.
    return Slice(text, 0, start) + Slice(blank_, start, end) + Slice(text, end, static_cast<int>(text.size()));
}

KeyFilter::Edit KeyFilter::Type(std::string text, int start, int end, char c) const
{
    Edit edit;
    if (!Usable())
        return edit;
    const int n = positionCount_;
    // A caret after the last position is pulled back onto it, so typing there overwrites the last
    // character.
    start = std::clamp(start, 0, n - 1);
    end = std::max(end, start);
    // A short text is shown with the rest of the template.
    if (static_cast<int>(text.size()) < n)
        text += Slice(blank_, static_cast<int>(text.size()), n);

    if (c == '\b') {
        // Backspace resets the character at the caret, or the selection,
        // to the template and moves one place left.
        if (start == end)
            end = start + 1;
        edit.changed = true;
        edit.text = Reset(text, start, end);
        edit.caret = std::max(start - 1, 0);
        return edit;
    }

    // Overwrites only the character at start; the rest of a selection stays. When Accept refuses,
    // this copy is dropped and the returned edit says nothing changed.
    text[static_cast<std::size_t>(start)] = c;
    int caret = start;
    if (Accept(text, start, n, caret)) {
        edit.changed = true;
        edit.text = text;
        edit.caret = caret;
    }
    return edit;
}

KeyFilter::Edit KeyFilter::Delete(const std::string& text, int start, int end) const
{
    Edit edit;
    if (!Usable())
        return edit;
    start = std::max(start, 0);
    end = std::max(end, start);
    if (start == end)
        end = start + 1;
    edit.changed = true;
    edit.text = Reset(text, start, end);
    // Unlike Backspace, the caret stays where the deletion began.
    edit.caret = start;
    return edit;
}
