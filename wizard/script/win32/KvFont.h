#pragma once
#include <windows.h>

#include <string>

// A script font: a screen font with an alignment and a text colour.
class KvFont {
public:
    KvFont(std::string name, HFONT handle, char horizontal, char vertical, int red, int green, int blue)
        : name_(std::move(name)), handle_(handle), horizontal_(horizontal), vertical_(vertical), red_(red),
          green_(green), blue_(blue)
    {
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
    char Horizontal() const { return horizontal_; }
    char Vertical() const { return vertical_; }
    int Red() const { return red_; }
    int Green() const { return green_; }
    int Blue() const { return blue_; }

private:
    std::string name_;
    HFONT handle_;
    char horizontal_, vertical_;
    int red_, green_, blue_;
};
