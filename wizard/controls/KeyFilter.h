#pragma once
#include <string>

// A parsed character mask: which character each position of a masked
// field accepts, and the blank template an untouched field shows. The
// masked entry field judges every keystroke with it; the mask rule judges
// whole values.
class KeyFilter {
public:
    static constexpr int kMaxPositions = 50;

    struct MaskPosition {
        char kind = 'X';   // 'N' digit, 'A' letter, '&' letter or digit, 'D' dash, 'S' set, 'X' nothing
        std::string set;   // the characters a kind 'S' position accepts
    };

    // What a keystroke does to the field: the new text and caret, or nothing.
    struct Edit {
        bool changed = false;
        std::string text;
        int caret = 0;
    };

    // Items beyond the fiftieth are not kept.
    KeyFilter(const std::string& mask, const std::string& blank);
    virtual ~KeyFilter() = default;

    bool Matches(int position, char c) const;
    // Every character fits its position, as far as both the text and the
    // mask go.
    bool CheckText(const std::string& text) const;
    // Judges the character just written at index; on acceptance a typed
    // digit over a mask dash puts the dash back and the digit after it.
    bool Accept(std::string& text, int index, int limit, int& caret) const;

    // A mask with no positions, or a template that does not cover them,
    // leaves nothing that can be typed: every key is refused.
    bool Usable() const;
    // A character typed with the selection start..end (Backspace is 8).
    Edit Type(std::string text, int start, int end, char c) const;
    // The Delete key with the selection start..end.
    Edit Delete(const std::string& text, int start, int end) const;

    int PositionCount() const { return positionCount_; }
    const MaskPosition& Position(int index) const { return positions_[index]; }
    const std::string& Blank() const { return blank_; }

private:
    // The text with start..end reset to the template.
    std::string Reset(const std::string& text, int start, int end) const;

    MaskPosition positions_[kMaxPositions];
    int positionCount_ = 0;
    std::string blank_;
};
