#pragma once
#include <string>

// A sink for progress and trace lines.
class Displayer {
public:
    virtual ~Displayer() = default;
    virtual void Display(const std::string& text) = 0;
};
