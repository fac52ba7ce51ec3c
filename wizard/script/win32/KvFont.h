#pragma once
#include <windows.h>

#include <string>

// A script font: a screen font with an alignment and a text colour. The
// elements that get it take its handle, its two alignment letters and its
// colour (SetFont).
class KvFont {
public:
    // Takes ownership of handle. alignment: the first two letters of the
    // alignment word, the second 0 for a one-letter word.
    KvFont(std::string name, HFONT handle, char horizontal, char vertical, short red, short green, short blue)
        : name_(std::move(name)), handle_(handle), red_(red), green_(green), blue_(blue)
    {
        alignment_[0] = horizontal;
        alignment_[1] = vertical;
    }
    ~KvFont()
    {
        if (handle_)
            DeleteObject(handle_);
    }
    KvFont(const KvFont&) = delete;
    KvFont& operator=(const KvFont&) = delete;

    const std::string& Name() const { return name_; }
    HFONT Handle() const { return handle_; }
    char Horizontal() const { return alignment_[0]; }
    char Vertical() const { return alignment_[1]; }
    short Red() const { return red_; }
    short Green() const { return green_; }
    short Blue() const { return blue_; }

private:
    std::string name_;
    HFONT handle_;
    char alignment_[2];
    short red_, green_;
    short blue_;
};
